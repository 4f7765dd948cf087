/*
 * The server listens on a port the system picks. serve collects each socket's bytes until the
 * header end, takes the path from the request line, records it in requested, and answers with that
 * path's Route, or with a 404 when none is set. A route must therefore be set before its request
 * is complete. A delayed answer is skipped when its socket is already gone.
 */
#pragma once
// A small HTTP server on 127.0.0.1 inside the test process: each path answers
// with a fixed status, headers and body, at once, later, or never completely.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <map>

namespace tbtest {

class LocalHttpServer {
public:
    struct Route {
        Route(int status = 200, QByteArray body = {}, QByteArray headers = {}, int delayMs = 0, bool neverEnds = false)
            : status(status), body(std::move(body)), headers(std::move(headers)), delayMs(delayMs), neverEnds(neverEnds)
        {
        }
        int status;
        QByteArray body;
        QByteArray headers; // extra header lines, each ending in "\r\n"
        int delayMs;        // the answer goes out this late
        bool neverEnds;     // announces more body than it sends, then waits
    };

    LocalHttpServer()
    {
        // Port 0 lets the system choose a free port; url() and port() read the chosen one back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        });
    }

    void route(const QByteArray& path, Route r) { routes_[path] = std::move(r); }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    int port() const { return server_.serverPort(); }
    QList<QByteArray> requested;  // paths, in the order asked

private:
    void serve(QTcpSocket* s)
    {
        // Bytes build up per socket because a request may arrive over several reads.
        QByteArray& buffer = pending_[s];
        buffer += s->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // A request line like "GET /a HTTP/1.1" splits at spaces, and field 1 is the path,
        // including any query.
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        pending_.erase(s);
        const QByteArray path = line.size() > 1 ? line[1] : QByteArray();
        requested << path;
        auto it = routes_.find(path);
        // An unknown path gets status 404 with the body "not here".
        const Route r = it == routes_.end() ? Route{404, "not here"} : it->second;
        // The QPointer becomes null if the socket is destroyed before a delayed answer runs.
        QPointer<QTcpSocket> socket(s);
        auto answer = [socket, r] {
            if (!socket)
                return;
            // For neverEnds, Content-Length promises 100000 bytes more than are sent, and no
            // Connection: close is added, so the client keeps waiting.
            const qsizetype length = r.neverEnds ? r.body.size() + 100000 : r.body.size();
            QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
            out += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
            out += r.headers;
            out += r.neverEnds ? "\r\n" : "Connection: close\r\n\r\n";
            out += r.body;
            socket->write(out);
            socket->flush();
            if (!r.neverEnds)
                socket->disconnectFromHost();
        };
        if (r.delayMs > 0)
            QTimer::singleShot(r.delayMs, s, answer);
        else
            answer();
    }

    QTcpServer server_;
    std::map<QByteArray, Route> routes_;
    // Partial requests, keyed by socket, until their header end has arrived.
    std::map<QTcpSocket*, QByteArray> pending_;
};

} // namespace tbtest
