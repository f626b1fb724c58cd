#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <thread>

#include "NetFixture.h"
#include "platform/net/WebClient.h"
#include "platform/services/Settings.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// An HTTPS server on loopback whose certificate no authority vouches for.
class SelfSignedServer {
public:
    SelfSignedServer() {
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->set_keep_alive_max_count(1);
        server_->Get("/doc.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<GameData/>", "text/xml");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SelfSignedServer() {
        server_->stop();
        thread_.join();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(Tls, AServerWhoseCertificateCannotBeVerifiedIsRefused) {
    test::TestProgram program;
    SelfSignedServer server;
    auto r = WebClient::current().get(server.url() + "/doc.xml", WebRequest::Kind::Document);
    ASSERT_TRUE(test::framesUntil(*program, [&] { return r->isDone(); }));
    EXPECT_FALSE(r->succeeded());
    EXPECT_TRUE(r->bytes().empty());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

} // namespace
