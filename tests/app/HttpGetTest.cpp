#include "app/HttpGet.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslSocket>

namespace glypharo {
namespace {

using test::HttpTestServer;

constexpr int kWaitMs = 15000;

// Self-signed, for 127.0.0.1: no system trusts it.
const QByteArray kSelfSignedCertificate = "-----BEGIN CERTIFICATE-----\n"
                                          "MIIBkTCCATagAwIBAgIUDOpyOQMiR55JQwL90o8dLFR1eUcwCgYIKoZIzj0EAwIw\n"
                                          "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODAxMzEzNloYDzIxMjYxMTE0\n"
                                          "MDEzMTM2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
                                          "PQMBBwNCAAQmvr9ZDhmsaUamkpdtU801uMsxPaLWvLDSugfx12/4TdrLqW3UVxHL\n"
                                          "DoWgmLyIZas4hRTqRFbP3Yx3DnQ06mTSo2QwYjAdBgNVHQ4EFgQUEdjuFsFBFEuJ\n"
                                          "ogooG2/vDtaaaW4wHwYDVR0jBBgwFoAUEdjuFsFBFEuJogooG2/vDtaaaW4wDwYD\n"
                                          "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC\n"
                                          "IQD/eW2kBkzir8kNEUdt8NyfyHf+aagpf2pal0A1pzneMgIhAJitzOXk6Ud+cFKz\n"
                                          "qiqoyMnfsaQBiREIVxRD26OdWPIv\n"
                                          "-----END CERTIFICATE-----\n";
const QByteArray kSelfSignedKey = "-----BEGIN PRIVATE KEY-----\n"
                                  "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg2BpTyBVMY85v6Arz\n"
                                  "jb3XQA+Wydgg8k2O5VGQ2YmAfVmhRANCAAQmvr9ZDhmsaUamkpdtU801uMsxPaLW\n"
                                  "vLDSugfx12/4TdrLqW3UVxHLDoWgmLyIZas4hRTqRFbP3Yx3DnQ06mTS\n"
                                  "-----END PRIVATE KEY-----\n";

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "glypharo_app_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
};

TEST_F(HttpGetTest, EndsOnceWithTheOutcomeTheSinkAndServerDecide)
{
    struct Case {
        const char* name;
        HttpTestServer::Reply reply;
        qsizetype sinkLimit; // the sink refuses data past this many bytes
        HttpOutcome outcome;
        long status;
        qint64 bytes;
    };
    const Case cases[] = {
        {"complete", HttpTestServer::ok({"abc", "defg"}, 5), 1000, HttpOutcome::Complete, 200, 7},
        {"empty body", HttpTestServer::ok({}), 1000, HttpOutcome::Complete, 200, 0},
        {"disk full", HttpTestServer::ok({"abc", "defg"}, 5), 0, HttpOutcome::SinkFailed, 200, 0},
        {"no content", {"HTTP/1.0 204 No Content", {}, 0}, 1000, HttpOutcome::HttpError, 204, 0},
        {"not found", {"HTTP/1.0 404 Not Found\r\nContent-Length: 4", {"gone"}, 0}, 1000,
            HttpOutcome::HttpError, 404, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server(c.reply);
        HttpGet get;
        QByteArray stored;
        QSignalSpy begun(&get, &HttpGet::docBegin);
        QSignalSpy done(&get, &HttpGet::requestDone);
        ASSERT_TRUE(
            get.start({server.url(QStringLiteral("/f.exe")), true}, [&](const char* d, std::size_t n) {
                if (stored.size() + static_cast<qsizetype>(n) > c.sinkLimit)
                    return false;
                stored.append(d, static_cast<qsizetype>(n));
                return true;
            }));
        EXPECT_TRUE(get.isRunning());
        EXPECT_FALSE(get.start({server.url(QStringLiteral("/f.exe")), true}, {})); // one at a time
        ASSERT_TRUE(done.wait(kWaitMs));
        EXPECT_FALSE(get.isRunning());
        const auto result = done.at(0).at(0).value<HttpResult>();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(stored.size(), c.bytes);
        EXPECT_EQ(result.error.isEmpty(), c.outcome == HttpOutcome::Complete) << result.error.toStdString();
        EXPECT_EQ(begun.size(), c.status == 200 ? 1 : 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(done.size(), 1); // and only once
    }
}

TEST_F(HttpGetTest, UntrustedCertificateIsRefused)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend for the test server";
    HttpTestServer server(HttpTestServer::ok({"installer"}), kSelfSignedCertificate, kSelfSignedKey);
    // Even with the test switch on, https keeps its checks.
    for (bool insecureLoopback : {false, true}) {
        HttpGet get;
        QSignalSpy done(&get, &HttpGet::requestDone);
        bool stored = false;
        const QString address = QStringLiteral("https://127.0.0.1:%1/f.exe").arg(server.port());
        ASSERT_TRUE(
            get.start({address, insecureLoopback}, [&](const char*, std::size_t) { return stored = true; }));
        ASSERT_TRUE(done.wait(kWaitMs));
        const auto result = done.at(0).at(0).value<HttpResult>();
        EXPECT_EQ(result.outcome, HttpOutcome::HttpError);
        EXPECT_TRUE(result.error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
            << result.error.toStdString();
        EXPECT_FALSE(stored);
    }
    EXPECT_GE(server.handshakes(), 1); // it did speak TLS to the server
    EXPECT_TRUE(server.request().isEmpty()); // but never sent the request
}

TEST_F(HttpGetTest, DestroyingTheClientMidTransferStopsItPromptly)
{
    HttpTestServer server(HttpTestServer::ok(QList<QByteArray>(500, QByteArray(100, 'z')), 20));
    auto get = std::make_unique<HttpGet>();
    QSignalSpy data(get.get(), &HttpGet::docData);
    ASSERT_TRUE(get->start(
        {server.url(QStringLiteral("/f.exe")), true}, [](const char*, std::size_t) { return true; }));
    ASSERT_TRUE(data.wait(kWaitMs));
    QElapsedTimer clock;
    clock.start();
    get.reset();
    EXPECT_LT(clock.elapsed(), 5000); // the whole body would take ten seconds
}

} // namespace
} // namespace glypharo
