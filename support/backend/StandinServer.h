#pragma once
// The stand-in's HTTP side on loopback: the REST forms of the backend (cloud functions, the server
// date), the downloads of stored saves, and the checks of who is calling.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "support/backend/CloudFunctions.h"

namespace Backend {

// What one client may hold of the server. A client is a peer address.
// A worker takes a connection only once its request has come whole, and for that request only;
// until then, and while its answer goes out, the connection waits in the reading stage.
struct ServerLimits {
    // Requests answered at once: twice the processor's cores. Answering is mostly processor work
    // (a write waits for its group's commit, which the writer thread does); more workers than
    // that only wait on each other for the connections' wait set.
    int workers = DefaultWorkers();
    // Connections of one address, and waiting for their request from all. An address may hold a
    // share of the waiting pool's free room, smaller as the pool fills, and never more than its
    // own limit; past it (or with the pool full) its oldest idle connection, or that of another
    // address past its share, is closed to make room, and with none idle the newcomer is answered
    // 503 and closed.
    int connectionsPerClient = 64;
    int maxReadingConnections = 2048;
    int idleSeconds = 5;             // a kept connection with no request for this long is closed
    int requestHeadSeconds = 10;     // the request line and headers must have come by then
    int requestBodySeconds = 30;     // and the body this long after its head
    size_t maxHeaderLines = 100;     // header lines of one request
    size_t maxHeadBytes = 32 * 1024; // request line and headers of one request
    size_t maxBody = 64 * 1024;      // the body of any call but a save upload
    size_t maxSaveBody = 16 << 20;   // the body of a save upload
    // Requests whose bodies are still coming hold room for the bytes that have come (in steps of
    // 64 KB), never for what they only announce; one whose next bytes would pass a budget is
    // answered 503 and closed. Bodies past maxBody (uploads) have their login checked against
    // its account first, and share the budget but for a part kept for small ones, so that small
    // calls are never refused for large bodies on their way.
    size_t maxBodyBytesInFlight = 128 << 20; // all clients'
    size_t maxBodyBytesPerClient = 40 << 20; // one address's large bodies
    size_t smallBodyBytesKept = 16 << 20;    // of the whole, for bodies within maxBody
    // A body must bring this many bytes a second (or its end) in every window of this many
    // seconds, or its connection is closed.
    size_t minBodyBytesPerSecond = 64 * 1024;
    int bodyRateSeconds = 2;
    int masterStampSeconds = 300; // a master-key signature's stamp is this close to now

    static int DefaultWorkers() {
        return static_cast<int>(std::max(4u, 2 * std::thread::hardware_concurrency()));
    }
};

class StandinServer {
public:
    StandinServer(CloudFunctions& functions, const StandinSettings& settings, ServerLimits limits = {});
    ~StandinServer();

    // Binds 127.0.0.1 at `port` (0: a free one); the port, or -1 when it cannot bind.
    int Bind(int port);
    // Serves until Stop.
    void Listen();
    void Stop();
    bool IsRunning() const;
    std::string BaseUrl() const;
    // Bytes held for the requests whose bodies are still coming (within the body budgets).
    size_t HeldBodyBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
