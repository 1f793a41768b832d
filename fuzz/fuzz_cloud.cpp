// The stand-in's cloud functions in process, over one store kept across inputs. An input is a
// function's name, a line break and the request text. Every call answers a record or refuses the
// request with BadRequest; anything else (a store error, a crash) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "startup/backend/WireFormat.h"
#include "support/backend/CloudFunctions.h"
#include "support/backend/Store.h"

namespace {

struct Standin {
    Standin() {
        std::string error;
        auto settings = Backend::StandinSettings::Read(GAME_SOURCE_DIR "/content/settings", &error);
        if (!settings) {
            std::fprintf(stderr, "fuzz_cloud: %s\n", error.c_str());
            std::abort();
        }
        store = std::make_unique<Backend::Store>(":memory:");
        functions = std::make_unique<Backend::CloudFunctions>(*store, *settings);
        functions->CreateSchema();
        functions->Seed(GAME_SOURCE_DIR "/support/backend/seed.json");
        functions->SetBaseUrl("http://127.0.0.1:1");
    }
    std::unique_ptr<Backend::Store> store;
    std::unique_ptr<Backend::CloudFunctions> functions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    static Standin standin;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nl = input.find('\n');
    if (nl == std::string::npos) return 0;
    const std::string name = input.substr(0, nl);
    if (!standin.functions->Exists(name)) return 0;
    try {
        const std::string answer = standin.functions->Invoke(name, input.substr(nl + 1));
        // Every answer but the redeem cipher text is a record the client can read.
        if (name != "ApplyRedeemCode")
            (void)Lumo::Service::Protocol::FromJson<Lumo::Service::Protocol::ResponseBase>(answer);
    } catch (const Backend::BadRequest&) {
    }
    return 0;
}
