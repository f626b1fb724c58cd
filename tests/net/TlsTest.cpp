/*
 * Checks that WebClient verifies both the signer and the host of an HTTPS server, and that it will
 * not follow a redirect down to plain HTTP. A test makes an authority Credential, hands its
 * certificate to the client through trust(), and signs server certificates with it in memory. A
 * TlsServer then presents one of them on a loopback port, and frames are run until the requests
 * are done. Credentials are declared before the servers that use them and so outlive them.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

#include "NetFixture.h"
#include "platform/net/WebClient.h"
#include "platform/services/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// A certificate with its key; signed by `issuer` (or by itself when there is none).
struct Credential {
    // Both are owned here and freed in the destructor; copying is deleted because two owners would
    // free them twice.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Without an issuer the certificate names and signs itself; without an altName it carries no
    // alternative name. `authority` decides whether it may sign others.
    Credential(const char* commonName, const char* altName, const Credential* issuer, bool authority) {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), authority ? 1 : 2);
        // Valid from a minute ago, so a small clock difference cannot make it not yet valid, and
        // for an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        // The name is copied at this point, so the common name has to be in place already for a
        // self-signed certificate.
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer->cert) : name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer ? issuer->cert : cert, cert, nullptr, nullptr, 0);
        // A verifier accepts a certificate as the signer of another only if it is marked CA:TRUE.
        add(ctx, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
        if (altName) add(ctx, NID_subject_alt_name, altName);
        // Signing comes last because the signature covers the fields and extensions set above; a
        // later change would break it.
        X509_sign(cert, issuer ? issuer->key : key, EVP_sha256());
    }
    ~Credential() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    Credential(const Credential&) = delete;
    Credential& operator=(const Credential&) = delete;
    void add(X509V3_CTX& ctx, int nid, const char* value) {
        // The certificate stores its own copy of the extension, so this one is freed here; -1
        // appends it after those already there.
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Writes the certificate without its private key, which is all a client needs to check
    // signatures.
    void writePem(const std::filesystem::path& file) const {
        FILE* f = std::fopen(file.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
};

// An HTTPS server on loopback presenting `who`.
class TlsServer {
public:
    /// `plainDoc`: where "/down" sends a client, on plain HTTP.
    explicit TlsServer(const Credential& who, std::string plainDoc = {})
        : server_(std::make_unique<httplib::SSLServer>(who.cert, who.key)) {
        // A connection is closed after one request, so no idle one is kept open.
        server_->set_keep_alive_max_count(1);
        server_->Get("/doc.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<GameData/>", "text/xml");
        });
        // Captures the address by value, since the handler runs long after the constructor's
        // parameter is gone.
        server_->Get("/down", [plainDoc](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plainDoc);
        });
        server_->Get("/across",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/doc.xml"); });
        // Binding before the thread starts makes the port known to url() at once. The wait that
        // follows ensures the server is running before a client connects or the destructor stops
        // it.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return, and the join must follow: destroying a thread that
    // is still joinable ends the process.
    ~TlsServer() {
        server_->stop();
        thread_.join();
    }
    std::string url(const char* path = "/doc.xml") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// The client trusts `authority` instead of the system's.
void trust(test::TestProgram& program, const Credential& authority) {
    // Needs a program that already exists, for its data folder and settings; both tests call it
    // before their first request.
    const auto caFile = program.dataDir() / "authority.pem";
    authority.writePem(caFile);
    Settings::set("net-ca-file", caFile.string());
}

TEST(Tls, TheCertificateAndTheHostNameAreBothChecked) {
    test::TestProgram program;
    const Credential authority("Marksman test authority", nullptr, nullptr, true);
    trust(program, authority);
    // The alternative name is an IP entry because url() addresses the server by number, not by
    // name.
    const Credential right("127.0.0.1", "IP:127.0.0.1", &authority, false);
    const Credential wrongHost("other.example", "DNS:other.example", &authority, false);
    // Has the same names as `right`, so the lack of a trusted signer is what sets it apart.
    const Credential selfSigned("127.0.0.1", "IP:127.0.0.1", nullptr, false);
    struct Case {
        const char* what;
        // A reference, as a Credential cannot be copied; the credentials above must outlive the
        // table.
        const Credential& who;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"signed for this host by a trusted authority", right, true, ""},
        {"signed by a trusted authority for another host", wrongHost, false, "127.0.0.1"},
        {"signed by nobody we trust", selfSigned, false, "certificate"},
    };
    for (const Case& c : cases) {
        // Lives for one turn of the loop, so each case gets a fresh server with its own
        // certificate.
        TlsServer server(c.who);
        auto r = WebClient::current().get(server.url(), WebRequest::Kind::Document);
        ASSERT_TRUE(test::framesUntil(*program, [&] { return r->isDone(); })) << c.what;
        EXPECT_EQ(r->succeeded(), c.ok) << c.what << ": " << r->error();
        EXPECT_NE(r->error().find(c.says), std::string::npos) << c.what << ": " << r->error();
        EXPECT_EQ(r->text(), c.ok ? "<GameData/>" : "") << c.what;
    }
}

TEST(Tls, ARedirectFromHttpsToPlainHttpIsRefusedAndOneThatStaysOnHttpsIsFollowed) {
    test::TestProgram program;
    const Credential authority("Marksman test authority", nullptr, nullptr, true);
    trust(program, authority);
    const Credential right("127.0.0.1", "IP:127.0.0.1", &authority, false);
    test::LoopbackServer plain;
    // Differs from the document on the TLS server, so the text would show which of the two had
    // answered.
    plain.put("/doc.xml", "<GameData plain='1'/>");
    TlsServer server(right, plain.url() + "/doc.xml");

    auto down = WebClient::current().get(server.url("/down"), WebRequest::Kind::Document);
    auto across = WebClient::current().get(server.url("/across"), WebRequest::Kind::Document);
    ASSERT_TRUE(test::framesUntil(*program, [&] { return down->isDone() && across->isDone(); }));
    EXPECT_FALSE(down->succeeded());
    EXPECT_EQ(down->error(), "refused a redirect from HTTPS to " + plain.url() + "/doc.xml");
    // The count on the plain server shows that the redirect was refused before a request was sent,
    // not merely that its answer was dropped.
    EXPECT_EQ(plain.hits("/doc.xml"), 0) << "nothing went out in the clear";
    EXPECT_TRUE(across->succeeded()) << across->error();
    EXPECT_EQ(across->text(), "<GameData/>");
}

} // namespace
