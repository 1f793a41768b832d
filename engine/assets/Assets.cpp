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

namespace {

std::string ReadFile(const std::filesystem::path& p, bool* ok) {
    std::ifstream in(p, std::ios::binary);
    *ok = static_cast<bool>(in);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const ContentCatalog* Install(AssetService& svc, std::unique_ptr<ContentCatalog> c) {
    for (auto& x : svc.catalogs)
        if (x->Id() == c->Id()) {
            svc.retired.push_back(std::move(x));
            x = std::move(c);
            return x.get();
        }
    svc.catalogs.push_back(std::move(c));
    return svc.catalogs.back().get();
}

// An updated catalogue kept in the cache: where its files are, and its text.
void WriteCachedCatalog(const ContentCatalog& c) {
    std::error_code ec;
    std::filesystem::create_directories(Assets::CatalogCachePath(), ec);
    json j{{"folder", c.Folder().string()}, {"catalog", c.Text()}};
    std::filesystem::path file = Assets::CatalogCachePath() / (c.Id() + ".json");
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2);
        if (!out) {
            Log::Warning("Cannot keep the updated catalogue '" + c.Id() + "' in " + file.string());
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::Warning("Cannot keep the updated catalogue '" + c.Id() + "': " + ec.message());
}

void ReadCachedCatalogs(AssetService& svc) {
    std::error_code ec;
    if (!std::filesystem::is_directory(Assets::CatalogCachePath(), ec)) return;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(Assets::CatalogCachePath(), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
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
        if (installed && ContentCatalog::CompareVersions(c->Version(), installed->Version()) <= 0) continue;
        Install(svc, std::move(c));
    }
}

ResourceLocation LocationOf(const AssetService::Located& l) {
    return {l.catalog->Id(), l.entry->key, l.file.string(), l.entry->type, *l.entry};
}

std::string KindMismatch(std::string_view key, const std::string& actual, std::type_index requested) {
    return "The asset '" + std::string(key) + "' is a " + actual + ", not a " + AssetKinds::NameOf(requested);
}

} // namespace

// ---- initialisation -------------------------------------------------------------------------

bool detail::AssetService::EnsureInitialized() {
    if (initialized_) return builtIn != nullptr;
    initialized_ = true;
    std::string err;
    auto c = ContentCatalog::LoadFromFolder(Application::ContentPath(), &err);
    if (!c) {
        std::error_code ec;
        if (std::filesystem::exists(Application::ContentPath() / "catalog.json", ec))
            Log::Error(err);
        else
            Log::Warning(err);
        return false;
    }
    builtIn = c.get();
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
    if (!loc.entry)
        problem = "No catalogue has the key '" + k + "'";
    else if (loc.entry->type == "Scene")
        problem = "'" + k + "' is a scene; load it with LoadSceneAsync";
    else if (!kind)
        problem = "No loader is registered for the kind '" + loc.entry->type + "' of '" + k + "'";
    else if (requested != typeid(Object) && requested != typeid(Asset) && requested != kind->type)
        problem = KindMismatch(key, kind->name, requested);
    if (!problem.empty()) {
        auto s = svc.NewState(kind ? kind->type : requested, true, k);
        svc.Schedule(s, [problem](OperationState& st) {
            Log::Error(problem);
            st.Fail(problem);
        });
        return s;
    }

    std::string recordKey = loc.catalog->Id() + "|" + loc.entry->key + "|" + loc.file.string();
    if (auto it = svc.records.find(recordKey); it != svc.records.end()) {
        it->second->Acquire();
        return it->second;
    }
    auto s = svc.NewState(kind->type, true, loc.entry->key);
    svc.records[recordKey] = s;
    OperationState* raw = s.get();
    auto forget = [recordKey, raw] {
        auto& records = AssetService::Get().records;
        if (auto it = records.find(recordKey); it != records.end() && it->second.get() == raw)
            records.erase(it);
    };
    s->onFreed = forget;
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
    if (s->IsDone()) return s;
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
    dependency->Acquire();
    chain->onFreed = [links] {
        if (auto d = std::exchange(links->dependency, nullptr)) d->Release();
        if (auto i = std::exchange(links->inner, nullptr)) i->Release();
    };
    chain->finishNow = [links] {
        if (auto d = links->dependency) d->WaitForCompletion();
        if (auto i = links->inner) i->WaitForCompletion();
    };
    std::weak_ptr<OperationState> weak = chain;
    dependency->AddCallback([weak, links, fn = std::move(fn)](const std::shared_ptr<OperationState>& dep) {
        auto c = weak.lock();
        if (!c || !c->IsValid() || c->IsDone()) return;
        std::shared_ptr<OperationState> inner;
        try {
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
                c->value = in->value;
                c->Fail(in->error, in->object);
            }
        });
    });
    return chain;
}

// ---- scenes ---------------------------------------------------------------------------------

Scene* SceneInstance::GetScene() const {
    for (auto& s : World::Get().scenes)
        if (s->Handle() == sceneHandle_ && s->IsLoaded()) return s.get();
    return nullptr;
}

void SceneInstance::Activate() {
    if (activated_) return;
    activated_ = true;
    for (auto& [root, active] : roots_)
        if (SceneObject* o = root.Get()) o->SetActive(active);
    if (Scene* s = GetScene()) SceneManager::NotifyLoaded(s, mode_);
}

AsyncOperationHandle<void> SceneInstance::ActivateAsync() {
    AssetService& svc = AssetService::Get();
    auto s = svc.NewState(typeid(void), false, "scene activation");
    auto self = shared_from_this(); // the activation outlives a released load
    s->ownedValue = self;
    svc.Schedule(s, [self](OperationState& st) {
        self->Activate();
        st.SucceedWith(nullptr);
    });
    return detail::HandleAccess::Make<void>(s);
}

namespace {

struct SceneFile {
    std::string name;
    std::vector<detail::TemplateTree> roots;
};

SceneFile ReadSceneFile(const std::string& key, const std::filesystem::path& file) {
    bool ok = false;
    std::string text = ReadFile(file, &ok);
    if (!ok) throw AssetLoadError("cannot read " + file.string());
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        throw AssetLoadError(file.string() + " is not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw AssetLoadError(file.string() + ": a scene file is a JSON object");
    SceneFile out;
    out.name = key;
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string() || n->get_ref<const std::string&>().empty())
            throw AssetLoadError(file.string() + ": \"name\" must be a non-empty string");
        out.name = n->get<std::string>();
    }
    auto roots = j.find("roots");
    if (roots == j.end() || !roots->is_array())
        throw AssetLoadError(file.string() + ": \"roots\" must be an array");
    for (const json& r : *roots) {
        detail::TemplateTree t;
        detail::ParseTemplate(t, r, key, [](std::string_view k) { return AssetService::Get().PathOfKey(k); });
        out.roots.push_back(std::move(t));
    }
    return out;
}

} // namespace

AsyncOperationHandle<SceneInstance> Assets::LoadSceneAsync(std::string_view key, LoadSceneMode mode,
                                                           bool activateOnLoad, int /*priority*/) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::string k(key);
    auto s = svc.NewState(typeid(SceneInstance), false, k);
    svc.Schedule(s, [k, mode, activateOnLoad](OperationState& st) {
        AssetService& svc = AssetService::Get();
        World& w = World::Get();
        Scene* scene = nullptr;
        Scene* previous = nullptr;
        try {
            AssetService::Located loc = svc.Find(k);
            if (!loc.entry) throw AssetLoadError("no catalogue has the key '" + k + "'");
            if (loc.entry->type != "Scene")
                throw AssetLoadError("'" + k + "' is a " + loc.entry->type + ", not a Scene");
            SceneFile file = ReadSceneFile(k, loc.file);
            if (mode == LoadSceneMode::Single) SceneManager::UnloadAllButPersistent();
            previous = w.activeScene;
            scene = SceneManager::CreateScene(file.name);
            w.activeScene = scene; // roots are made in the active scene
            auto inst = std::make_shared<SceneInstance>();
            inst->sceneHandle_ = scene->Handle();
            inst->mode_ = mode;
            for (auto& tree : file.roots) {
                detail::BuiltTree b = detail::BuildTemplate(tree, nullptr);
                inst->roots_.emplace_back(b.root, b.active);
            }
            if (mode == LoadSceneMode::Additive && previous) w.activeScene = previous;
            st.ownedValue = inst;
            if (activateOnLoad) inst->Activate();
            st.SucceedWith(inst.get());
        } catch (const std::exception& e) {
            if (scene) {
                SceneManager::UnloadScene(scene);
                if (previous && previous->IsLoaded()) w.activeScene = previous;
            }
            std::string msg = "Cannot load the scene '" + k + "': " + e.what();
            Log::Error(msg);
            st.Fail(msg);
        }
    });
    return detail::HandleAccess::Make<SceneInstance>(s);
}

AsyncOperationHandle<SceneInstance> Assets::UnloadSceneAsync(AsyncOperationHandle<SceneInstance> load,
                                                             bool autoReleaseHandle) {
    AssetService& svc = AssetService::Get();
    auto s = svc.NewState(typeid(SceneInstance), false, "unload of '" + load.DebugName() + "'");
    auto loadState = detail::HandleAccess::State(load);
    std::shared_ptr<SceneInstance> inst;
    if (loadState && loadState->IsValid() && loadState->status == AsyncOperationStatus::Succeeded)
        inst = std::static_pointer_cast<SceneInstance>(loadState->ownedValue);
    s->ownedValue = inst;
    svc.Schedule(s, [inst, loadState, autoReleaseHandle](OperationState& st) {
        Scene* scene = inst ? inst->GetScene() : nullptr;
        if (!scene) {
            std::string msg = "Cannot unload the scene of '" +
                              (loadState ? loadState->name : std::string("?")) +
                              "': it is not loaded (the load failed, is not done, or the scene is gone)";
            Log::Error(msg);
            st.Fail(msg);
            return;
        }
        SceneManager::UnloadScene(scene);
        st.SucceedWith(inst.get());
        if (autoReleaseHandle && loadState && loadState->IsValid()) loadState->Release();
    });
    return detail::HandleAccess::Make<SceneInstance>(s);
}

// ---- catalogues -----------------------------------------------------------------------------

std::vector<const ContentCatalog*> Assets::Catalogs() {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::vector<const ContentCatalog*> out;
    for (auto& c : svc.catalogs)
        out.push_back(c.get());
    return out;
}

const ContentCatalog* Assets::AddCatalog(std::unique_ptr<ContentCatalog> catalog) {
    if (!catalog) return nullptr;
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    return Install(svc, std::move(catalog));
}

std::optional<ResourceLocation> Assets::Locate(std::string_view key) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    AssetService::Located l = svc.Find(key);
    if (!l.entry) return std::nullopt;
    return LocationOf(l);
}

std::vector<ResourceLocation> Assets::LocationsOfLabel(std::string_view label) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::vector<ResourceLocation> out;
    for (auto& c : svc.catalogs)
        for (const CatalogEntry* e : c->WithLabel(label)) {
            AssetService::Located l = svc.Find(e->key);
            // A key that an earlier catalogue answers is that catalogue's.
            if (l.catalog == c.get()) out.push_back(LocationOf(l));
        }
    return out;
}

// ---- content update -------------------------------------------------------------------------

void Assets::SetRemoteContentPath(std::filesystem::path folder) {
    AssetService::Get().remotePath = std::move(folder);
}
const std::filesystem::path& Assets::RemoteContentPath() {
    return AssetService::Get().remotePath;
}
void Assets::SetDownloadBytesPerFrame(int64_t bytes) {
    AssetService::Get().downloadBytesPerFrame = bytes;
}
std::filesystem::path Assets::CatalogCachePath() {
    return Application::PersistentDataPath() / "CatalogCache";
}
std::filesystem::path Assets::ContentCachePath() {
    return Application::PersistentDataPath() / "ContentCache";
}

CatalogCheckResult Assets::CheckForCatalogUpdates() {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    CatalogCheckResult r;
    if (svc.remotePath.empty()) {
        r.error = "No remote content folder is set";
        return r;
    }
    auto remote = ContentCatalog::LoadFromFolder(svc.remotePath, &r.error);
    if (!remote) return r;
    r.succeeded = true;
    for (auto& c : svc.catalogs)
        if (c->Id() == remote->Id() && ContentCatalog::CompareVersions(remote->Version(), c->Version()) > 0)
            r.catalogIds.push_back(c->Id());
    return r;
}

std::vector<const ContentCatalog*> Assets::UpdateCatalogs(const std::vector<std::string>& ids,
                                                          std::string* error) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::vector<const ContentCatalog*> out;
    if (ids.empty()) return out;
    std::string err;
    auto remote = svc.remotePath.empty() ? nullptr : ContentCatalog::LoadFromFolder(svc.remotePath, &err);
    if (!remote) {
        if (error) *error = svc.remotePath.empty() ? "No remote content folder is set" : err;
        return {};
    }
    for (auto& id : ids)
        if (id != remote->Id()) {
            if (error) *error = "The remote content has no catalogue '" + id + "'";
            return {};
        }
    WriteCachedCatalog(*remote);
    out.push_back(Install(svc, std::move(remote)));
    return out;
}

namespace {

struct DownloadFile {
    std::filesystem::path from, to;
    int64_t size;
};

std::vector<DownloadFile> FilesToDownload(AssetService& svc, const std::vector<std::string>& keys) {
    std::vector<DownloadFile> out;
    std::set<std::filesystem::path> seen;
    for (auto& k : keys) {
        AssetService::Located l = svc.Find(k);
        if (!l.entry || !l.remote || !seen.insert(l.file).second) continue;
        out.push_back({l.file, Assets::ContentCachePath() / l.catalog->Id() / l.entry->file, l.entry->size});
    }
    return out;
}

} // namespace

int64_t Assets::GetDownloadSize(const std::vector<std::string>& keys) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    int64_t total = 0;
    for (auto& f : FilesToDownload(svc, keys))
        total += f.size;
    return total;
}

AsyncOperationHandle<void> Assets::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    auto s = svc.NewState(typeid(void), false, "download");
    if (s->IsDone()) return detail::HandleAccess::Make<void>(s);

    struct Job {
        std::vector<DownloadFile> files;
        size_t index = 0;
        int64_t offset = 0; // bytes of the current file copied
        std::ifstream in;
        std::ofstream out;
        std::filesystem::path tmp;
    };
    auto job = std::make_shared<Job>();
    job->files = FilesToDownload(svc, keys);
    for (auto& f : job->files)
        s->download.totalBytes += f.size;

    // Copies up to `budget` bytes (everything when budget <= 0); false when it failed.
    auto step = [job](OperationState& st, int64_t budget) -> bool {
        auto fail = [&](const std::string& what) {
            job->in.close();
            job->out.close();
            std::error_code ec;
            if (!job->tmp.empty()) std::filesystem::remove(job->tmp, ec);
            std::string msg = "The download failed: " + what;
            Log::Error(msg);
            st.Fail(msg);
            return false;
        };
        const bool unlimited = budget <= 0;
        while (job->index < job->files.size()) {
            DownloadFile& f = job->files[job->index];
            if (!job->in.is_open()) {
                job->in.open(f.from, std::ios::binary);
                if (!job->in) return fail("cannot read " + f.from.string());
                std::error_code ec;
                std::filesystem::create_directories(f.to.parent_path(), ec);
                job->tmp = f.to;
                job->tmp += ".part";
                job->out.open(job->tmp, std::ios::binary | std::ios::trunc);
                if (!job->out) return fail("cannot write " + job->tmp.string());
                job->offset = 0;
            }
            bool fileDone = false;
            char buf[16 * 1024];
            while (unlimited || budget > 0) {
                int64_t want = static_cast<int64_t>(sizeof buf);
                if (!unlimited) want = std::min(want, budget);
                job->in.read(buf, static_cast<std::streamsize>(want));
                std::streamsize got = job->in.gcount();
                if (job->in.bad()) return fail("cannot read " + f.from.string());
                if (got > 0) {
                    job->out.write(buf, got);
                    job->offset += got;
                    st.download.downloadedBytes += got;
                    if (!unlimited) budget -= got;
                }
                if (got < want) {
                    fileDone = true;
                    break;
                }
            }
            if (!fileDone) break; // this frame's bytes are spent
            job->in.close();
            job->out.close();
            if (!job->out) return fail("cannot write " + job->tmp.string());
            if (f.size > 0 && job->offset != f.size)
                return fail(f.from.string() + " has " + std::to_string(job->offset) +
                            " bytes, the catalogue says " + std::to_string(f.size));
            std::error_code ec;
            std::filesystem::rename(job->tmp, f.to, ec);
            if (ec) return fail("cannot write " + f.to.string() + ": " + ec.message());
            if (f.size == 0) st.download.totalBytes += job->offset;
            job->tmp.clear();
            ++job->index;
        }
        if (st.download.totalBytes > 0)
            st.SetProgress(static_cast<float>(static_cast<double>(st.download.downloadedBytes) /
                                              static_cast<double>(st.download.totalBytes)));
        return true;
    };

    // WaitForCompletion copies the rest at once; set before scheduling so it stays.
    std::weak_ptr<OperationState> weak = s;
    s->finishNow = [job, step, weak] {
        auto st = weak.lock();
        if (!st || st->IsDone()) return;
        if (step(*st, 0) && job->index >= job->files.size()) st->SucceedWith(nullptr);
    };
    // A step each frame, from the next one, until every file is copied.
    auto frameStep = std::make_shared<std::function<void(OperationState&)>>();
    *frameStep = [job, step, weakStep = std::weak_ptr<std::function<void(OperationState&)>>(frameStep)](
                     OperationState& st) {
        AssetService& svc = AssetService::Get();
        if (!step(st, svc.downloadBytesPerFrame)) return;
        if (job->index >= job->files.size()) {
            st.SucceedWith(nullptr);
            return;
        }
        svc.Schedule(st.shared_from_this(), [weakStep](OperationState& next) {
            if (auto f = weakStep.lock()) (*f)(next);
        });
    };
    s->ownedValue = frameStep;
    svc.Schedule(s, [frameStep](OperationState& st) { (*frameStep)(st); });
    return detail::HandleAccess::Make<void>(s);
}

} // namespace Engine
