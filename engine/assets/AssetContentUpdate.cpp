// Content update: catalogue checks and updates, download sizes and downloads.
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

// An updated catalogue kept in the cache: where its files are, and its text.
void WriteCachedCatalog(const ContentCatalog& c) {
    // A failure is only logged, so UpdateCatalogs still installs the catalogue for this run. The
    // error from creating the folder is not looked at, since opening the file then fails and is
    // reported below.
    std::error_code ec;
    std::filesystem::create_directories(Assets::CatalogCachePath(), ec);
    json j{{"folder", c.Folder().string()}, {"catalog", c.Text()}};
    std::filesystem::path file = Assets::CatalogCachePath() / (c.Id() + ".json");
    // The text goes to a temporary name first. When the stream reports an error the function
    // returns before the rename, and the previous cached file stays as it was.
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
    // The stream was closed at the end of the block above; some systems refuse to rename a file
    // that is still open.
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::Warning("Cannot keep the updated catalogue '" + c.Id() + "': " + ec.message());
}

} // namespace

// ---- content update -------------------------------------------------------------------------

void Assets::SetRemoteContentPath(std::filesystem::path folder) {
    AssetService::Get().remotePath = std::move(folder);
}
const std::filesystem::path& Assets::RemoteContentPath() {
    return AssetService::Get().remotePath;
}
// The value is read at every frame's step, so a change also reaches running downloads. Each
// download gets the whole budget for itself, and 0 or less copies everything in one step.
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
    // Success means the remote catalogue could be read; the list of ids may still be empty when
    // nothing newer is there.
    r.succeeded = true;
    for (auto& c : svc.catalogs)
        if (c->Id() == remote->Id() && ContentCatalog::CompareVersions(remote->Version(), c->Version()) > 0)
            r.catalogIds.push_back(c->Id());
    return r;
}

// Versions are not compared here: the named catalogue is installed as the remote folder has it. An
// empty id list returns at once and leaves `error` untouched.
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
    // All ids are checked before anything is written or installed, so one wrong id changes
    // nothing. The remote folder holds one catalogue, so repeating its id still installs it once.
    for (auto& id : ids)
        if (id != remote->Id()) {
            if (error) *error = "The remote content has no catalogue '" + id + "'";
            return {};
        }
    // This must come before Install, which takes the catalogue over.
    WriteCachedCatalog(*remote);
    out.push_back(Install(svc, std::move(remote)));
    return out;
}

namespace {

struct DownloadFile {
    std::filesystem::path from, to;
    int64_t size;
};

// Keys that are unknown or whose file is not remote are passed over without an error. A file
// shared by several keys is listed once, so two keys in one 100-byte file count 100 bytes, not
// 200.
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

// Copies the files in steps driven by the service's schedule. The job, the open streams included,
// is shared by the frame steps and by finishNow, so either goes on where the other stopped. With
// nothing to download, the first step finds no file left and the operation succeeds.
AsyncOperationHandle<void> Assets::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    auto s = svc.NewState(typeid(void), false, "download");
    // A new state can already be done; it is returned as it is and no copying is scheduled.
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
        // The streams are closed before the partial file is removed, as some systems do not delete
        // open files. It returns false so that an error path can end the step with `return
        // fail(...)`.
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
        // Decided once, before the budget is counted down; otherwise a budget that reached 0 would
        // look like no limit.
        const bool unlimited = budget <= 0;
        while (job->index < job->files.size()) {
            DownloadFile& f = job->files[job->index];
            // An open input means this file was begun in an earlier step and is continued; a
            // closed one means it starts now.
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
            // With a budget of 20000 the reads are 16384 and 3616 bytes, and then the loop ends.
            // If the file is exactly that long, its end shows only in the next step, when a read
            // returns 0 bytes.
            while (unlimited || budget > 0) {
                int64_t want = static_cast<int64_t>(sizeof buf);
                if (!unlimited) want = std::min(want, budget);
                job->in.read(buf, static_cast<std::streamsize>(want));
                std::streamsize got = job->in.gcount();
                // Reaching the end in a short read also sets the fail flag, so only bad() counts
                // as a read error.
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
            // Checked after closing, because buffered bytes are written out by the close and may
            // fail only then.
            if (!job->out) return fail("cannot write " + job->tmp.string());
            if (f.size > 0 && job->offset != f.size)
                return fail(f.from.string() + " has " + std::to_string(job->offset) +
                            " bytes, the catalogue says " + std::to_string(f.size));
            std::error_code ec;
            // The final name appears only after the copy has been closed and its size compared.
            std::filesystem::rename(job->tmp, f.to, ec);
            if (ec) return fail("cannot write " + f.to.string() + ": " + ec.message());
            // A file listed with size 0 was not in the total, so its real length is added now.
            // With 100 bytes expected and 50 more from such a file, the total becomes 150 and
            // matches the bytes copied.
            if (f.size == 0) st.download.totalBytes += job->offset;
            // The partial file no longer exists under this name, so a failure in the next file has
            // nothing to remove.
            job->tmp.clear();
            ++job->index;
        }
        // The total can be 0, when there are no files or only empty ones, and must not be divided
        // by.
        if (st.download.totalBytes > 0)
            st.SetProgress(static_cast<float>(static_cast<double>(st.download.downloadedBytes) /
                                              static_cast<double>(st.download.totalBytes)));
        return true;
    };

    // WaitForCompletion copies the rest at once; set before scheduling so it stays.
    std::weak_ptr<OperationState> weak = s;
    s->finishNow = [job, step, weak] {
        // The state holds this function, so capturing the state strongly would make the two keep
        // each other alive.
        auto st = weak.lock();
        if (!st || st->IsDone()) return;
        if (step(*st, 0) && job->index >= job->files.size()) st->SucceedWith(nullptr);
    };
    // A step each frame, from the next one, until every file is copied.
    auto frameStep = std::make_shared<std::function<void(OperationState&)>>();
    *frameStep = [job, step, weakStep = std::weak_ptr<std::function<void(OperationState&)>>(frameStep)](
                     OperationState& st) {
        AssetService& svc = AssetService::Get();
        // On false the state has already failed, so no further step is scheduled.
        if (!step(st, svc.downloadBytesPerFrame)) return;
        if (job->index >= job->files.size()) {
            st.SucceedWith(nullptr);
            return;
        }
        // The function reschedules itself through a weak pointer; a strong one would make it own
        // itself and never be freed.
        svc.Schedule(st.shared_from_this(), [weakStep](OperationState& next) {
            if (auto f = weakStep.lock()) (*f)(next);
        });
    };
    // The state keeps the function alive between frames, since later steps hold it only weakly.
    s->ownedValue = frameStep;
    svc.Schedule(s, [frameStep](OperationState& st) { (*frameStep)(st); });
    return detail::HandleAccess::Make<void>(s);
}

} // namespace Engine
