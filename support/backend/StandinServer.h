#pragma once
// The stand-in's HTTP side on loopback: the REST forms of the backend (cloud functions, the server
// date), the downloads of stored saves, and the checks of who is calling.
#include <memory>
#include <string>

#include "support/backend/CloudFunctions.h"

namespace Backend {

class StandinServer {
public:
    StandinServer(CloudFunctions& functions, const StandinSettings& settings);
    ~StandinServer();

    // Binds 127.0.0.1 at `port` (0: a free one); the port, or -1 when it cannot bind.
    int Bind(int port);
    // Serves until Stop.
    void Listen();
    void Stop();
    bool IsRunning() const;
    std::string BaseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
