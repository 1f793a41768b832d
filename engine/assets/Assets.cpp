/*
 * Turns catalogue keys into shared asset loads and builds the operations that stand for finished
 * or chained work. The first use reads the built-in catalogue, then newer cached ones, and key
 * lookups go through that list in the asset service. A load is entered in the service's records
 * table before its work is scheduled, so later requests join it while it is pending as well as
 * when it is done. The entry goes when the load fails or its last reference is given back.
 * Failures the code detects or catches are delivered as failed operations, not as exceptions to
 * the caller.
 */
#include "engine/assets/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/assets/detail/TemplateTree.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

using detail::AssetService;
using detail::OperationState;
using nlohmann::json;

using detail::Install;
using detail::LocationOf;
using detail::ReadFile;

namespace {

// Installs cached catalogues that are newer than what is installed. One that cannot be parsed is
// logged and skipped, so a damaged cache file does not stop the start.
void ReadCachedCatalogs(AssetService& svc) {
    std::error_code ec;
    if (!std::filesystem::is_directory(Assets::CatalogCachePath(), ec)) return;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(Assets::CatalogCachePath(), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the install order, and with it the lookup
    // order, the same on each run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        bool ok = false;
        std::string text = ReadFile(f, &ok);
        std::string err;
        std::unique_ptr<ContentCatalog> c;
        try {
            json j = json::parse(text);
            c = ContentCatalog::Parse(j.at("catalog").get<std::string>(), j.at("folder").get<std::string>(),
                                      &err);
        } catch (const std::exception& e) {
            err = e.what();
        }
        if (!c) {
            Log::Warning("Ignoring the cached catalogue " + f.string() + ": " + err);
            continue;
        }
        const ContentCatalog* installed = nullptr;
        for (auto& x : svc.catalogs)
            if (x->Id() == c->Id()) installed = x.get();
        // An equal version compares as 0 and is skipped, so a built-in catalogue that has caught
        // up wins over the cached copy. With several cached files of one id, each is compared with
        // the one installed by then, so the newest stays.
        if (installed && ContentCatalog::CompareVersions(c->Version(), installed->Version()) <= 0) continue;
        Install(svc, std::move(c));
    }
}

std::string KindMismatch(std::string_view key, const std::string& actual, std::type_index requested) {
    return "The asset '" + std::string(key) + "' is a " + actual + ", not a " + AssetKinds::NameOf(requested);
}

} // namespace

// ---- initialisation -------------------------------------------------------------------------

bool detail::AssetService::EnsureInitialized() {
    if (initialized_) return builtIn != nullptr;
    // Set before the work, so a failed first attempt is not repeated; later calls just answer from
    // builtIn.
    initialized_ = true;
    std::string err;
    auto c = ContentCatalog::LoadFromFolder(Application::ContentPath(), &err);
    if (!c) {
        // A folder without a catalogue is only a warning, while a catalogue that exists but cannot
        // be used is an error. Both end here, and cached catalogues are then not read either.
        std::error_code ec;
        if (std::filesystem::exists(Application::ContentPath() / "catalog.json", ec))
            Log::Error(err);
        else
            Log::Warning(err);
        return false;
    }
    builtIn = c.get();
    // The built-in goes to the front because lookup takes the first catalogue that has a key. It
    // must be in the list before the cache is read, as the version comparison there needs it.
    catalogs.insert(catalogs.begin(), std::move(c));
    ReadCachedCatalogs(*this);
    return true;
}

bool Assets::Initialize() {
    return AssetService::Get().EnsureInitialized();
}

// ---- loads ----------------------------------------------------------------------------------

std::shared_ptr<OperationState> Assets::LoadByKey(std::string_view key, std::type_index requested) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::string k(key);
    AssetService::Located loc = svc.Find(key);
    const AssetKinds::Kind* kind = loc.entry ? AssetKinds::Find(loc.entry->type) : nullptr;

    std::string problem;
    // The order matters: a scene entry is caught before the loader test, so its message points to
    // LoadSceneAsync. The type must match exactly, apart from Object and Asset: a Sprite entry may
    // be asked for as Sprite, Asset or Object, but not as another class.
    if (!loc.entry)
        problem = "No catalogue has the key '" + k + "'";
    else if (loc.entry->type == "Scene")
        problem = "'" + k + "' is a scene; load it with LoadSceneAsync";
    else if (!kind)
        problem = "No loader is registered for the kind '" + loc.entry->type + "' of '" + k + "'";
    else if (requested != typeid(Object) && requested != typeid(Asset) && requested != kind->type)
        problem = KindMismatch(key, kind->name, requested);
    if (!problem.empty()) {
        // The failure is scheduled like a real load, so callers see the same timing. It is not
        // recorded, so each bad request gets an operation of its own.
        auto s = svc.NewState(kind ? kind->type : requested, true, k);
        svc.Schedule(s, [problem](OperationState& st) {
            Log::Error(problem);
            st.Fail(problem);
        });
        return s;
    }

    // The file is part of the record key, for example "main|ui/ok|/content/ok.json", so a key that
    // now resolves to another file starts a fresh load while holders of the old one keep theirs.
    // IsLoaded builds the same text; change both together.
    std::string recordKey = loc.catalog->Id() + "|" + loc.entry->key + "|" + loc.file.string();
    if (auto it = svc.records.find(recordKey); it != svc.records.end()) {
        it->second->Acquire();
        return it->second;
    }
    auto s = svc.NewState(kind->type, true, loc.entry->key);
    svc.records[recordKey] = s;
    OperationState* raw = s.get();
    // Runs on failure and again when the operation is freed. In between, a retry may have put a
    // new operation under the same key; the pointer comparison keeps the old one from erasing it.
    // A bare pointer is enough for that, and a shared one would make the operation own itself
    // through onFreed.
    auto forget = [recordKey, raw] {
        auto& records = AssetService::Get().records;
        if (auto it = records.find(recordKey); it != records.end() && it->second.get() == raw)
            records.erase(it);
    };
    s->onFreed = forget;
    // Copies, because the catalogue that owns the entry may be replaced before the scheduled work
    // runs.
    std::string primary = loc.entry->key, typeName = loc.entry->type;
    std::filesystem::path file = loc.file;
    svc.Schedule(s, [primary, typeName, file, kind, forget](OperationState& st) {
        try {
            AssetSource src(primary, typeName, file,
                            [](std::string_view k) { return AssetService::Get().PathOfKey(k); });
            std::unique_ptr<Asset> asset = kind->load(src);
            if (!asset) throw AssetLoadError("its loader gave nothing");
            if (asset->name.empty()) asset->name = primary;
            Asset* a = asset.get();
            // Ownership moves to the operation before the atlas is registered and success is
            // reported, so both work with an asset that already has its lasting owner.
            st.ownedObject = std::move(asset);
            if (auto* atlas = dynamic_cast<SpriteAtlas*>(a)) SpriteAtlasManager::Register(atlas);
            st.Succeed(a);
        } catch (const std::exception& e) {
            // A failed load is not kept: the next request for the key tries again.
            forget();
            std::string msg = "Cannot load the asset '" + primary + "': " + e.what();
            Log::Error(msg);
            st.Fail(msg);
        }
    });
    return s;
}

bool Assets::IsLoaded(std::string_view key) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    AssetService::Located loc = svc.Find(key);
    if (!loc.entry) return false;
    return svc.records.count(loc.catalog->Id() + "|" + loc.entry->key + "|" + loc.file.string()) > 0;
}

int Assets::LoadedCount() {
    return static_cast<int>(AssetService::Get().records.size());
}

std::shared_ptr<OperationState> Assets::MakeCompleted(std::type_index type, bool isObject, Object* object,
                                                      void* value, std::string error) {
    auto s = AssetService::Get().NewState(type, isObject, "completed operation");
    // NewState can give an operation that is already done, which must not be finished a second
    // time.
    if (s->IsDone()) return s;
    // Set ahead of the branch so that a failed operation also carries its value, as Fail below
    // passes on the object.
    if (!isObject) s->value = value;
    if (error.empty()) {
        if (isObject)
            s->Succeed(object);
        else
            s->SucceedWith(value);
    } else {
        s->Fail(std::move(error), object);
    }
    return s;
}

// The chain finishes in two steps: the dependency's callback calls fn, and the callback on the
// operation fn returns copies that outcome into the chain. The shared Links record holds both
// operations, so release and waiting can reach the second once it exists.
std::shared_ptr<OperationState> Assets::MakeChain(std::type_index type, bool isObject,
                                                  const std::shared_ptr<OperationState>& dependency,
                                                  ChainFn fn) {
    AssetService& svc = AssetService::Get();
    auto chain = svc.NewState(type, isObject,
                              "chain after '" + (dependency ? dependency->name : std::string("?")) + "'");
    if (chain->IsDone()) return chain;
    if (!dependency || !dependency->IsValid()) {
        std::string msg = "The dependency of a chain operation is not a valid operation";
        Log::Error(msg);
        chain->Fail(msg);
        return chain;
    }
    struct Links {
        std::shared_ptr<OperationState> dependency, inner;
    };
    auto links = std::make_shared<Links>();
    links->dependency = dependency;
    // The chain's own reference, given back in onFreed. The one on the inner operation comes with
    // what fn returns and is not acquired again.
    dependency->Acquire();
    chain->onFreed = [links] {
        if (auto d = std::exchange(links->dependency, nullptr)) d->Release();
        if (auto i = std::exchange(links->inner, nullptr)) i->Release();
    };
    // The order is essential: finishing the dependency runs the callback that fills in
    // links->inner, which can only then be waited for.
    chain->finishNow = [links] {
        if (auto d = links->dependency) d->WaitForCompletion();
        if (auto i = links->inner) i->WaitForCompletion();
    };
    // Weak, because the chain already holds the dependency through links; a strong pointer in the
    // dependency's callback would close a cycle and keep both alive. If the chain is released
    // first, fn is not called.
    std::weak_ptr<OperationState> weak = chain;
    dependency->AddCallback([weak, links, fn = std::move(fn)](const std::shared_ptr<OperationState>& dep) {
        auto c = weak.lock();
        if (!c || !c->IsValid() || c->IsDone()) return;
        std::shared_ptr<OperationState> inner;
        try {
            // The dependency's status is not checked here: fn also gets a failed one and decides
            // what follows from it.
            inner = fn(dep);
        } catch (const std::exception& e) {
            std::string msg = "The function of the chain after '" + dep->name + "' failed: " + e.what();
            Log::Error(msg);
            c->Fail(msg);
            return;
        }
        if (!inner || !inner->IsValid()) {
            std::string msg = "The function of the chain after '" + dep->name + "' gave no valid operation";
            Log::Error(msg);
            c->Fail(msg);
            return;
        }
        links->inner = inner;
        inner->AddCallback([weak](const std::shared_ptr<OperationState>& in) {
            auto c = weak.lock();
            if (!c || !c->IsValid() || c->IsDone()) return;
            if (in->status == AsyncOperationStatus::Succeeded) {
                if (c->objectResult)
                    c->Succeed(in->object);
                else
                    c->SucceedWith(in->value);
            } else {
                // A failure passes on the value and object too, so a partial result of the inner
                // operation stays readable through the chain.
                c->value = in->value;
                c->Fail(in->error, in->object);
            }
        });
    });
    return chain;
}

} // namespace Engine
