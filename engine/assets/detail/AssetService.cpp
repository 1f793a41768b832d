/*
 * Holds one world's asset state and completes its asynchronous operations at a fixed point of the
 * frame. NewState makes an operation and tracks it weakly; Schedule queues its work with a frame
 * number. RunPending, hooked into the update phase, runs what earlier frames queued, while RunNow
 * pulls a single entry forward through the state's finishNow. Find picks the catalogue entry for a
 * key and the place its file is read from. OnShutdown abandons live operations, and the destructor
 * frees what they still own.
 */
#include "engine/assets/detail/AssetService.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine::detail {

AssetService& AssetService::Get() {
    return World::Get().Service<AssetService>();
}

AssetService::AssetService() {
    World& w = World::Get();
    // A request made between frames belongs to the frame before the next one; see CurrentFrame.
    hooks_.push_back(w.AddHook(FramePhase::Initialization, -1000000, [this] {
        inFrame_ = true;
        sawFrameStart_ = true;
    }));
    hooks_.push_back(w.AddHook(FramePhase::Update, kAssetHookOrder, [this] { RunPending(); }));
    hooks_.push_back(w.AddHook(FramePhase::EndOfFrame, 1000000, [this] { inFrame_ = false; }));
}

AssetService::~AssetService() {
    // The world's objects are gone: free what operations still own, whoever holds their handles.
    for (auto& w : live_)
        if (auto s = w.lock()) s->FreeOwned();
    resources.clear();
}

void AssetService::OnShutdown() {
    // Set first, so code resumed below that asks NewState for an operation gets one already
    // cancelled and failed.
    shutDown_ = true;
    pending_.clear();
    // Waiting coroutines resume cancelled; what they start then is cancelled too.
    for (int round = 0; round < 100; ++round) {
        bool resumed = false;
        auto live = live_;
        for (auto& w : live)
            if (auto s = w.lock()) resumed |= s->Abandon();
        if (!resumed) break;
    }
    records.clear();
    atlasRequested.Clear();
    atlasWaiters.clear();
    // Expires the weak tokens held by outstanding atlas answers, which then do nothing.
    aliveToken.reset();
}

int64_t AssetService::CurrentFrame() const {
    int64_t n = World::Get().time.frameCount;
    // With frameCount at 8, a request made inside the frame is tagged 8 and waits until the count
    // is higher; one made between frames is tagged 7 and is due if the hook next runs at 8.
    return inFrame_ ? n : n - 1;
}

std::shared_ptr<OperationState> AssetService::NewState(std::type_index type, bool isObject,
                                                       std::string name) {
    auto s = std::make_shared<OperationState>(type, isObject, std::move(name));
    if (shutDown_) {
        s->cancelled = true;
        s->Fail("The world is shutting down");
        return s;
    }
    // Expired entries are swept only at sizes 128, 192 and so on, not on every call.
    if (live_.size() > 64 && live_.size() % 64 == 0)
        std::erase_if(live_, [](auto& w) { return w.expired(); });
    live_.push_back(s);
    return s;
}

void AssetService::Schedule(const std::shared_ptr<OperationState>& s,
                            std::function<void(OperationState&)> work) {
    if (s->IsDone()) return;
    pending_.push_back({s, CurrentFrame(), std::move(work)});
    if (s->finishNow) return; // the producer finishes it its own way
    // The state owns finishNow, so capturing it strongly would form a cycle and keep it alive.
    std::weak_ptr<OperationState> weak = s;
    s->finishNow = [this, weak] {
        if (auto st = weak.lock()) RunNow(st);
    };
}

void AssetService::RunNow(const std::shared_ptr<OperationState>& s) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->state == s) {
            // Taken out of the queue before it runs: the work may schedule more and reallocate
            // pending_, and it must not run a second time.
            Pending p = std::move(*it);
            pending_.erase(it);
            if (p.state->IsValid() && !p.state->IsDone()) p.work(*p.state);
            return;
        }
}

void AssetService::RunPending() {
    // Made during this frame's behaviour updates: what was asked for belongs to this frame.
    if (!sawFrameStart_) return;
    int64_t frame = World::Get().time.frameCount;
    // Due entries are moved to a list of their own, in the order they were queued, because running
    // them may change pending_.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (shutDown_) return;
        // Work run earlier in this loop may have finished or released this state.
        if (p.state->IsValid() && !p.state->IsDone()) p.work(*p.state);
    }
}

// ---- catalogues ---------------------------------------------------------------------------

AssetService::Located AssetService::Find(std::string_view key) const {
    Located out;
    // The first catalogue that has the key decides; later ones are not consulted.
    for (auto& c : catalogs) {
        const CatalogEntry* e = c->Find(key);
        if (!e) continue;
        out.catalog = c.get();
        out.entry = e;
        out.file = c->FilePath(*e);
        if (c.get() == builtIn) return out;
        // An updated entry whose content the built-in one already has is read from there.
        if (const CatalogEntry* b = builtIn ? builtIn->Find(e->key) : nullptr;
            b && !e->hash.empty() && b->hash == e->hash) {
            out.file = builtIn->FilePath(*b);
            return out;
        }
        std::filesystem::path cached = Assets::ContentCachePath() / c->Id() / e->file;
        std::error_code ec;
        auto size = std::filesystem::file_size(cached, ec);
        // A cached copy counts only at the expected size: for an entry of 500 bytes, a 300-byte
        // file is passed over and the result is remote. An entry size of 0 accepts any length.
        if (!ec && (e->size == 0 || static_cast<int64_t>(size) == e->size)) {
            out.file = cached;
            return out;
        }
        out.remote = true;
        return out;
    }
    return out;
}

std::filesystem::path AssetService::PathOfKey(std::string_view key) const {
    Located l = Find(key);
    if (!l.entry) throw AssetLoadError("no catalogue has the key '" + std::string(key) + "'");
    return l.file;
}

SceneObject* AssetService::PrototypeHolder() {
    if (SceneObject* h = prototypeHolder_.Get()) return h;
    SceneObject* h = SceneObject::Create("TemplatePrototypes");
    // Deactivated before any prototype is placed under it, which keeps their components from being
    // woken.
    h->SetActive(false);
    SceneManager::DontDestroyOnLoad(h);
    prototypeHolder_ = h;
    return h;
}

std::string ReadFile(const std::filesystem::path& p, bool* ok) {
    std::ifstream in(p, std::ios::binary);
    *ok = static_cast<bool>(in);
    // `ok` tells a file that did not open from an empty one, as both give an empty string.
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const ContentCatalog* Install(AssetService& svc, std::unique_ptr<ContentCatalog> c) {
    for (auto& x : svc.catalogs)
        if (x->Id() == c->Id()) {
            // The old catalogue is kept alive for pointers into it, and the new one takes over its
            // slot, so lookup order does not change.
            svc.retired.push_back(std::move(x));
            x = std::move(c);
            return x.get();
        }
    svc.catalogs.push_back(std::move(c));
    return svc.catalogs.back().get();
}

// Needs a result that has an entry: for an unknown key Find leaves both pointers null, and they
// are dereferenced here.
ResourceLocation LocationOf(const AssetService::Located& l) {
    return {l.catalog->Id(), l.entry->key, l.file.string(), l.entry->type, *l.entry};
}

} // namespace Engine::detail
