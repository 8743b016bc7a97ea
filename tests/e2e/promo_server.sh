# Sourced by the promotion scripts: runs our promotion server on a free loopback port with one
# account token, its request log in $work/server.log. Needs $work; sets $server_pid and $port.
server_pid=""
start_promo_server() {  # server binary, creatives folder, token
  printf '%s\n' "$3" >"$work/tokens"
  "$1" --creatives "$2" --tokens "$work/tokens" --listen 127.0.0.1:0 --port-file "$work/port" \
    --log "$work/server.log" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  [ -s "$work/port" ] || { cat "$work/server.err"; echo "FAIL: the promotion server did not start"; exit 1; }
  port=$(cat "$work/port")
}
stop_promo_server() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  server_pid=""
}
