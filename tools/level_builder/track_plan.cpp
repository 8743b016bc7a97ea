/*
 * Turns a parsed JSON level description into a TrackPlan, or throws PlanError at the first thing
 * wrong. Members wraps one JSON object: reads note the keys they ask for, and finish, called after
 * the last read, rejects what nobody asked for. readTrackPlan reads the top level and the look,
 * hands the pieces one by one to readPiece, and reads the kickers itself. Rules within one piece
 * are checked there; rules that span the list, such as where the finish stands, wait until the
 * list is complete.
 */
#include "tools/level_builder/track_plan.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace hs::levels {
namespace {

using Json = nlohmann::json;

// Reads members by name and remembers them, so that a misspelt key is reported, not ignored.
class Members {
 public:
  Members(const Json& node, std::string where) : node_(node), where_(std::move(where)) {
    if (!node.is_object()) throw PlanError(where_ + ": expected an object");
  }
  // An absent key leaves out untouched, so the defaults in the plan structs are the defaults of
  // the format. A library exception from the conversion becomes a PlanError that names the path
  // and shows the value.
  template <class T> void read(const char* key, T& out) {
    seen_.insert(key);
    auto it = node_.find(key);
    if (it == node_.end()) return;
    try {
      out = it->get<T>();
    } catch (const Json::exception&) {
      throw PlanError(where_ + "." + key + ": wrong type (" + it->dump() + ")");
    }
  }
  bool has(const char* key) const { return node_.contains(key); }
  void known(const char* key) { seen_.insert(key); }
  // Only keys noted so far count as known: a read added after this call would have its key
  // reported as unknown.
  void finish() const {
    for (auto it = node_.begin(); it != node_.end(); ++it)
      if (!seen_.count(it.key())) throw PlanError(where_ + "." + it.key() + ": unknown key");
  }

 private:
  // A reference, not a copy: the JSON node must outlive this object.
  const Json& node_;
  std::string where_;
  std::set<std::string> seen_;
};

// Written as a negation so that NaN fails too; value <= 0 would let it through.
void positive(float value, const std::string& where) {
  if (!(value > 0.0f)) throw PlanError(where + ": must be above 0");
}

Piece readPiece(const Json& node, const std::string& where) {
  static const std::pair<const char*, PieceKind> kinds[] = {
      {"straight", PieceKind::Straight}, {"curve", PieceKind::Curve}, {"slope", PieceKind::Slope},
      {"ramp", PieceKind::Ramp},         {"megaramp", PieceKind::MegaRamp},
      {"gap", PieceKind::Gap},           {"finish", PieceKind::Finish}};
  Members m(node, where);
  Piece p;
  int found = 0;
  for (auto [key, kind] : kinds) {
    m.known(key);
    if (!m.has(key)) continue;
    ++found;
    p.kind = kind;
    // The number under the kind's own key is the turn in degrees for a curve and the length in
    // metres for the other kinds.
    m.read(key, kind == PieceKind::Curve ? p.angle : p.length);
  }
  // Counting the matches catches both a piece that names no kind and one that names two.
  if (found != 1) throw PlanError(where + ": needs exactly one of straight, curve, slope, ramp, megaramp, gap, finish");
  m.read("radius", p.radius);
  m.read("rise", p.rise);
  // Ramps keep their climb in the field that holds a curve's turn.
  m.read("climb", p.angle);
  m.read("coins", p.coins);
  m.read("coinOffset", p.coinOffset);
  m.read("nitro", p.nitro);
  m.read("props", p.props);
  m.read("checkpoint", p.checkpoint);
  m.read("bank", p.bank);
  m.read("flight", p.flight);
  m.read("landing", p.landing);
  m.read("water", p.water);
  m.read("boost", p.boost);
  m.read("stack", p.stack);
  m.read("board", p.board);
  m.read("obstacle", p.obstacle);
  m.read("heli", p.heli);
  // The nested object gets its own Members, so a misspelt stunt key is reported with the path of
  // the piece plus .stunt.
  if (m.has("stunt")) {
    Json stunt;
    m.read("stunt", stunt);
    Members s(stunt, where + ".stunt");
    s.read("threshold", p.stunt.speedThreshold);
    s.read("minTime", p.stunt.minTime);
    s.read("maxTime", p.stunt.maxTime);
    s.read("turns", p.stunt.turns);
    s.finish();
  }
  m.finish();

  switch (p.kind) {
    case PieceKind::Curve:
      positive(p.radius, where + ".radius");
      if (p.angle == 0.0f) throw PlanError(where + ".curve: must turn");
      // Arc length along the centre line, with the sign dropped because left turns are negative:
      // radius 100 and angle -90 give about 157 m.
      p.length = p.radius * std::abs(p.angle) * 3.14159265f / 180.0f;
      break;
    case PieceKind::Ramp:
      positive(p.length, where + ".ramp");
      positive(p.angle, where + ".climb");
      break;
    case PieceKind::MegaRamp:
      positive(p.length, where + ".megaramp");
      positive(p.angle, where + ".climb");
      positive(p.flight, where + ".flight");
      positive(p.landing, where + ".landing");
      break;
    default:
      positive(p.length, where);
  }
  // Coins, props and the rest need a surface, and a gap has none.
  if (p.kind == PieceKind::Gap && (p.coins || p.nitro || p.props || p.checkpoint))
    throw PlanError(where + ": a gap has no ground for coins, nitro, props or a checkpoint");
  if (p.bank != 0.0f && (p.kind != PieceKind::Curve || std::abs(p.bank) > 30.0f))
    throw PlanError(where + ".bank: only curves lean, by 30 degrees at most");
  if (p.water && p.kind != PieceKind::Gap && p.kind != PieceKind::MegaRamp)
    throw PlanError(where + ".water: only gaps and megaramps' open air lie over water");
  const bool setPiece = p.boost || p.stack || p.board || p.obstacle || p.heli;
  // These flat or evenly rising kinds are the ones that take set pieces; a new PieceKind is
  // refused them until it is added here.
  const bool onRoad = p.kind == PieceKind::Straight || p.kind == PieceKind::Slope || p.kind == PieceKind::Finish;
  if (setPiece && !onRoad)
    throw PlanError(where + ": boost pads, stacks, boards, obstacles and fly-bys go on straights, slopes and the finish");
  return p;
}

}  // namespace

TrackPlan readTrackPlan(const Json& description) {
  Members m(description, "level");
  TrackPlan plan;
  m.read("name", plan.name);
  m.read("countdown", plan.countdown);
  m.read("width", plan.width);
  m.read("opponents", plan.opponents);
  m.read("sea", plan.sea);
  m.read("free", plan.free);
  // Empty containers stand in for absent keys: no look means the Look defaults, no kickers means
  // none, and no pieces fails the check for at least one.
  Json look = Json::object(), pieces = Json::array(), kickers = Json::array();
  m.read("kickers", kickers);
  m.read("look", look);
  m.read("pieces", pieces);
  // Runs before the value checks, so a misspelt "name" is reported as an unknown key and not as a
  // missing name.
  m.finish();
  if (plan.name.empty()) throw PlanError("level.name: missing");
  if (plan.countdown <= 0) throw PlanError("level.countdown: must be above 0");
  positive(plan.width, "level.width");
  if (plan.opponents < 0 || plan.opponents > kMaxOpponents)
    throw PlanError("level.opponents: must be 0 to " + std::to_string(kMaxOpponents));

  Members l(look, "level.look");
  l.read("track", plan.look.track);
  l.read("wall", plan.look.wall);
  l.read("ramp", plan.look.ramp);
  l.read("valley", plan.look.valley);
  l.read("fog", plan.look.fog);
  l.read("fogStart", plan.look.fogStart);
  l.read("fogEnd", plan.look.fogEnd);
  l.read("skyZenith", plan.look.skyZenith);
  l.read("skyHorizon", plan.look.skyHorizon);
  l.read("clouds", plan.look.clouds);
  l.read("sunPitch", plan.look.sunPitch);
  l.read("sunYaw", plan.look.sunYaw);
  l.finish();

  // From here on the list is known to hold a piece, which the later calls to front and back rely
  // on.
  if (!pieces.is_array() || pieces.empty()) throw PlanError("level.pieces: needs at least one piece");
  for (std::size_t i = 0; i < pieces.size(); ++i)
    plan.pieces.push_back(readPiece(pieces[i], "level.pieces[" + std::to_string(i) + "]"));
  const int finishes = int(std::count_if(plan.pieces.begin(), plan.pieces.end(),
                                         [](const Piece& p) { return p.kind == PieceKind::Finish; }));
  if (plan.free && finishes != 0) throw PlanError("level.pieces: the free map has no finish");
  // One finish in all, and the last piece is a finish: together these prove that no finish stands
  // earlier in the list.
  if (!plan.free && (finishes != 1 || plan.pieces.back().kind != PieceKind::Finish))
    throw PlanError("level.pieces: the last piece, and only it, must be the finish");
  // Must come before the loop, since indexing a non-array by number would raise the library's own
  // exception instead of a PlanError.
  if (!kickers.is_array()) throw PlanError("level.kickers: expected an array");
  if (!plan.free && !kickers.empty()) throw PlanError("level.kickers: only the free map has open ground");
  for (std::size_t i = 0; i < kickers.size(); ++i) {
    const std::string where = "level.kickers[" + std::to_string(i) + "]";
    Members k(kickers[i], where);
    Kicker kicker;
    k.read("x", kicker.x);
    k.read("z", kicker.z);
    k.read("yaw", kicker.yaw);
    k.read("length", kicker.length);
    k.read("climb", kicker.climb);
    k.finish();
    positive(kicker.length, where + ".length");
    positive(kicker.climb, where + ".climb");
    plan.kickers.push_back(kicker);
  }
  if (plan.pieces.front().kind != PieceKind::Straight)
    throw PlanError("level.pieces[0]: the start must be a straight");
  return plan;
}

}  // namespace hs::levels
