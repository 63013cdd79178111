#ifndef TEST_SMTPPEER_H
#define TEST_SMTPPEER_H

// The tests' mail server: tools/smtpserver (a real SMTP server from the
// python3-aiosmtpd package) run on 127.0.0.1 (or, with "--host", another
// address of this machine) for the length of one test.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmtpPeer
{
public:
    SmtpPeer() = default;
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    // Starts the server (once per object: the mails and wire logs of one
    // run stay in its directory) with the fault and login options of the script
    // ("--auth", "u:p", "--refuse-rcpt", "b@example.org", ...).
    bool start(const QStringList& options = {}, QString* error = nullptr);
    void stop();
    quint16 port() const { return listenPort; }

    // The accepted mails in the order they arrived, as the server parsed them.
    QList<QJsonObject> mails() const;
    // How many connections the server has seen.
    int connections() const;
    // What the client wrote on connection `n` (from 1), split into command
    // lines; a whole message after DATA is one entry "<message>".
    QStringList commands(int n = 1) const;
    QString rawWire(int n = 1) const;
    // The server's log of connection `n`: each command it took and how it
    // came, "plain EHLO", "plain STARTTLS", "tls AUTH" ...
    QStringList session(int n = 1) const;
    // How many bytes a flooding answer ("--flood") on connection `n` got
    // out before the client closed; -1 while it still floods.
    qint64 flooded(int n = 1) const;

    // An address of this machine that is not a loopback address (of an
    // interface that is up), for a server the client must not take for a
    // relay on this computer; empty when the machine has none.
    static QString nonLoopbackAddress();

    // A self-signed certificate for 127.0.0.1, made with openssl.
    static bool makeCertificate(const QString& dir, const QString& stem, QString* cert, QString* key);

private:
    QTemporaryDir out;
    QProcess process;
    quint16 listenPort = 0;
};

// The test peers' build directory (VANTREL_TOOLS_DIR).
QString toolsDir();

#endif // TEST_SMTPPEER_H
