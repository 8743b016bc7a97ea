/*
 * Runs an httplib server on a background thread, plain or with TLS. Both public ways in lead to
 * the private constructor, where a null certificate means plain HTTP; the same pointer later picks
 * the scheme in the URL. Construction sets the routes, binds, then listens, and destruction stops
 * the server before joining its thread.
 */
#include "support/loopback_server.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <stdexcept>

namespace hs::test {

// An EC key and a one-hour certificate for 127.0.0.1 signed by that same key.
struct LoopbackServer::Certificate {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();

  Certificate() {
    if (!key || !cert) throw std::runtime_error("cannot make a test key and certificate");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject, with the signature made by the certificate's own key, is what makes
    // it self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above. X509_sign returns the
    // signature's size, 0 on failure.
    if (X509_sign(cert, key, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the test certificate");
  }
  ~Certificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

LoopbackServer::LoopbackServer(const Routes& routes) : LoopbackServer(nullptr, routes) {}

std::unique_ptr<LoopbackServer> LoopbackServer::withSelfSignedTls(const Routes& routes) {
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::make_unique<Certificate>(), routes));
}

LoopbackServer::LoopbackServer(std::unique_ptr<Certificate> certificate, const Routes& routes)
    : certificate_(std::move(certificate)) {
  if (certificate_) server_ = std::make_unique<httplib::SSLServer>(certificate_->cert, certificate_->key);
  else server_ = std::make_unique<httplib::Server>();
  routes(*server_);
  // Binding here rather than on the thread makes the port known, and a failure throwable, before
  // the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server cannot bind a port");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  // This httplib has no wait-until-ready; listening has begun once it says it is running.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Stopping makes listen_after_bind return, which lets the join finish; destroying a thread still
  // joinable would end the process.
  server_->stop();
  listener_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return (certificate_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_) + std::string(path);
}

}  // namespace hs::test
