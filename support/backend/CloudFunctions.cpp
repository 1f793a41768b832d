/*
 * Answers the game's cloud calls from a SQLite store and a folder of save files. RegisterAll maps
 * each function name to a closure that reads the request, runs its handler in a store read or
 * transaction and returns the answer as text; Invoke and InvokeQuoted look the name up and keep
 * the caller in the store's call context meanwhile. CreateSchema has to run before any call, since
 * it makes the tables and the save slots, and Seed and LoadCatalogue then fill the store through
 * the same handlers. A handler's refusal is an answer with an error code, while a malformed
 * request raises BadRequest.
 */
#include "support/backend/CloudFunctions.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/utils/AES.h"
#include "framework/utils/MD5.h"
#include "framework/utils/SHA.h"
#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/WireFormat.h"

namespace Backend {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

namespace {

// Accounts of players start here; smaller ids belong to the competition's robots.
constexpr int64_t kFirstUserId = 1000000000;

// Splits the seconds as UTC, whatever the machine's time zone. The C fields count years from 1900
// and months from 0, hence the two additions: 0 seconds has tm_year 70 and tm_mon 0 and gives
// 1970, month 1, day 1.
WireDateTime AsDateTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Gives two lower-case hex digits per random byte, so RandomHex(16) is 32 characters long. Raises
// when the generator fails rather than returning weaker or shorter text.
std::string RandomHex(size_t bytes) {
    // Taken from the generator a few kilobytes at a time per thread: every upload's token needs
    // some, and each draw takes the generator's lock.
    thread_local std::array<uint8_t, 4096> pool;
    // Counts the bytes at the pool's end that were not given out yet. It starts at 0, so a
    // thread's first draw fills the pool; a failed fill leaves it at 0 and the next call tries
    // again.
    thread_local size_t left = 0;
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes);
    while (bytes > 0) {
        if (left == 0) {
            if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1)
                throw std::runtime_error("no random bytes");
            left = pool.size();
        }
        const size_t n = std::min(bytes, left);
        // The unused bytes start at pool.size() - left. After a fill, left is 4096 and a draw of
        // 16 takes indices 0 to 15; left is then 4080 and the next draw starts at 16. A request
        // that outlasts the pool goes round the outer loop and fills it again.
        for (size_t i = pool.size() - left, end = i + n; i < end; ++i) {
            out += hex[pool[i] >> 4];
            out += hex[pool[i] & 15];
            pool[i] = 0; // a byte is given out once
        }
        left -= n;
        bytes -= n;
    }
    return out;
}

// Builds a failed answer of the handler's own response type; the members other than the code and
// the message keep their initial values. It returns normally, so an enclosing transaction function
// ends without an exception.
template <class Resp> Resp Refuse(ErrorCode code, std::string message) {
    Resp r{};
    r.errorCode = code;
    r.errorMessage = std::move(message);
    return r;
}

// Turns the reader's error into BadRequest, so a request that cannot be read is told apart from
// one that a handler read and refused.
template <class Req> Req ReadRequest(const std::string& json) {
    try {
        return FromJson<Req>(json, true);
    } catch (const WireFormatError& e) {
        throw BadRequest(std::string("bad request record: ") + e.what());
    }
}

// A request of one level, its members whole numbers, true, false or strings of printable ASCII
// without escapes, as the game writes its requests: read in one pass without a tree. It reads the
// request as the function body quotes it too (each of its quotes written \"), so that the request
// need not be unquoted first. Anything else (other members, types, characters, a member twice, a
// number with a leading zero) is left to the full reader.
class FlatReader {
public:
    // `viewKey` names a string member taken as it lies in the text, unchecked, into `*viewed`
    // (the save's text: only Base64 is taken of it, and its decoder checks every character).
    template <class R>
    static bool Read(std::string_view text, bool quoted, R& r, const char* viewKey = nullptr,
                     std::string_view* viewed = nullptr) {
        // Parse gathers the members first, then the record's Fields calls operator() for each
        // field it has. Each member found adds one to used_, so {"userId":5,"x":1} read into a
        // record that knows only userId ends with 1 used of 2 and fails. On false, r may be partly
        // filled and has to be thrown away, as the callers here do.
        FlatReader f(quoted);
        f.viewKey_ = viewKey;
        f.viewed_ = viewed;
        if (!f.Parse(text)) return false;
        r.Fields(f);
        return f.ok_ && f.used_ == f.members_.size();
    }
    // A field whose member is missing keeps its value and is no error; only a member of the wrong
    // kind, or a number that does not fit, clears ok_. The other overloads keep to the same rule.
    void operator()(const char* key, int32_t& v) { Number(key, v); }
    void operator()(const char* key, int64_t& v) { Number(key, v); }
    void operator()(const char* key, bool& v) {
        const Member* m = Find(key);
        if (!m) return;
        if (m->kind != Kind::Literal) return void(ok_ = false);
        v = m->text == "true";
    }
    void operator()(const char* key, std::string& v) {
        const Member* m = Find(key);
        if (!m) return;
        if (m->kind != Kind::String) return void(ok_ = false);
        // The viewed member is handed out as a view into the request, without a copy and without
        // the Plain check; the record's own string stays empty. The view is good only while the
        // request text lives.
        if (viewKey_ && std::strcmp(key, viewKey_) == 0) {
            *viewed_ = m->text;
            return;
        }
        if (!Plain(m->text)) return void(ok_ = false);
        v.assign(m->text);
    }
    // Takes every field type without an overload of its own. It fails even when the request does
    // not hold the member, so a record with such a field goes to the full reader each time.
    template <class T> void operator()(const char*, T&) { ok_ = false; }

private:
    enum class Kind { Number, Literal, String };
    // Both views point into the text given to Parse, so members live no longer than that text.
    struct Member {
        std::string_view key, text;
        Kind kind = Kind::Number;
    };
    explicit FlatReader(bool quoted) : quoted_(quoted) {}

    // Printable ASCII without the quote and the backslash: the same text read raw or unquoted.
    static bool Plain(std::string_view s) {
        for (const char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
        }
        return true;
    }
    // from_chars must consume the whole text and fit the field's type: 3000000000 is taken for an
    // int64_t, but for an int32_t it reports out of range and the request goes to the full reader.
    template <class T> void Number(const char* key, T& v) {
        const Member* m = Find(key);
        if (!m) return;
        if (m->kind != Kind::Number) return void(ok_ = false);
        auto [end, ec] = std::from_chars(m->text.data(), m->text.data() + m->text.size(), v);
        if (ec != std::errc() || end != m->text.data() + m->text.size()) ok_ = false;
    }
    // Counts the hit for Read's final comparison. The count works because a record asks for each
    // key once; asking twice for one key would hide a member that no field takes.
    const Member* Find(const char* key) {
        for (const Member& m : members_)
            if (m.key == key) {
                ++used_;
                return &m;
            }
        return nullptr;
    }
    // Walks the text once with the index i, which the three lambdas share and move on. It returns
    // false at the first thing outside the flat form and at text left over after the closing
    // brace, so a true result covers the whole request.
    bool Parse(std::string_view t) {
        size_t i = 0;
        // Quoted, the request's blanks are those a string may hold raw: the space alone.
        auto skip = [&] {
            while (i < t.size() &&
                   (t[i] == ' ' || (!quoted_ && (t[i] == '\n' || t[i] == '\r' || t[i] == '\t'))))
                ++i;
        };
        auto quote = [&] {
            // In the quoted form a quote is the two characters \" and both are consumed; in the
            // raw form it is one. A quote of the other form ends the parse.
            if (quoted_) {
                if (t.substr(i, 2) != "\\\"") return false;
                i += 2;
                return true;
            }
            if (i >= t.size() || t[i] != '"') return false;
            ++i;
            return true;
        };
        // Up to the closing quote; what lies between is checked where it is taken.
        auto string = [&](std::string_view& out) {
            if (!quote()) return false;
            const size_t start = i;
            // Looks for the first character that can end the string: the backslash of \" when
            // quoted, else the quote itself. A quoted string with an escape inside stops at that
            // escape's backslash, and quote() then fails because no quote follows it, so the
            // request goes to the full reader.
            const void* stop = std::memchr(t.data() + i, quoted_ ? '\\' : '"', t.size() - i);
            if (!stop) return false;
            i = static_cast<size_t>(static_cast<const char*>(stop) - t.data());
            out = t.substr(start, i - start);
            return quote();
        };
        skip();
        if (i >= t.size() || t[i++] != '{') return false;
        skip();
        if (i < t.size() && t[i] == '}') {
            ++i;
        } else {
            for (;;) {
                Member m;
                skip();
                if (!string(m.key) || !Plain(m.key)) return false;
                skip();
                if (i >= t.size() || t[i++] != ':') return false;
                skip();
                if (i >= t.size()) return false;
                // Either character may start a string here; string() then decides whether it is
                // the one that this form uses.
                if (t[i] == '"' || t[i] == '\\') {
                    if (!string(m.text)) return false;
                    m.kind = Kind::String;
                } else if (t.substr(i, 4) == "true" || t.substr(i, 5) == "false") {
                    // Nothing checks the character after the word here: "truex" is cut to "true"
                    // and then fails below, where a comma or a closing brace must follow. "null"
                    // is neither word and fails as a number without digits.
                    m.text = t.substr(i, t[i] == 't' ? 4 : 5);
                    i += m.text.size();
                    m.kind = Kind::Literal;
                } else {
                    const size_t start = i;
                    if (t[i] == '-') ++i;
                    // Marks the place after the sign, so the zero test sees digits alone: "0" and
                    // "-0" pass with one digit, "-01" fails with two. "1.5" yields "1" and then
                    // fails at the point, which is neither comma nor brace.
                    const size_t digits = i;
                    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
                        ++i;
                    // JSON has no leading zeros ("01"), which a plain number reader would take.
                    if (i == digits || (t[digits] == '0' && i - digits > 1)) return false;
                    m.text = t.substr(start, i - start);
                }
                for (const Member& seen : members_)
                    if (seen.key == m.key) return false;
                members_.push_back(m);
                skip();
                if (i < t.size() && t[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < t.size() && t[i] == '}') {
                    ++i;
                    break;
                }
                return false;
            }
        }
        skip();
        return i == t.size();
    }

    bool quoted_;
    const char* viewKey_ = nullptr;
    std::string_view* viewed_ = nullptr;
    std::vector<Member> members_;
    size_t used_ = 0;
    bool ok_ = true;
};

template <class R> std::string Json(const R& r) {
    return ToJson(r);
}
template <class R> R Parse(const std::string& json) {
    return FromJson<R>(json);
}

// Opened as binary so that the bytes arrive as they lie in the file. A file that cannot be opened
// raises with its path in the message.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The demo content: what an administrator would have stored.
struct SeedData {
    // Each list may be missing from the seed file; Seed then passes over it.
    std::optional<std::vector<FunctionInfo>> functions;
    std::optional<std::vector<NoticeInfo>> notices;
    std::optional<std::vector<VersionInfo>> versions;
    std::optional<std::vector<GiftPackInfo>> giftPacks;
    std::optional<std::vector<CreateRedeemCodeReq>> redeemCodes;
    std::optional<std::vector<ProductInfo>> products;
    std::optional<std::vector<PackageInfo>> packages;
    // Demo accounts, already bound to a login identity.
    std::optional<std::vector<CreateUserReq2>> users;

    template <class V> void Fields(V& v) {
        v("functions", functions);
        v("notices", notices);
        v("versions", versions);
        v("giftPacks", giftPacks);
        v("redeemCodes", redeemCodes);
        v("products", products);
        v("packages", packages);
        v("users", users);
    }
};

// The save password "StorageSetting", as the game has it built in: the stand-in reads saves.
struct StorageSetting {
    std::string savePassword;
    template <class V> void Fields(V& v) { v("savePassword", savePassword); }
};

// The competition's upload secret "KungFuBattleSetting", as the game has it.
struct BattleSetting {
    std::string battleCodeSecret;
    template <class V> void Fields(V& v) { v("battleCodeSecret", battleCodeSecret); }
};

// The administration settings "BackendMasterSetting": the stand-in's alone, never the game's.
struct Master {
    std::string masterKey;
    template <class V> void Fields(V& v) { v("masterKey", masterKey); }
};

// The caller of the call in hand (on the thread that runs its write too); null outside a call or
// without caller headers.
const Caller* CurrentCaller() {
    // The store's context is an untyped pointer, so this cast holds only as long as CallScope,
    // which puts a Caller there, is what fills it.
    return static_cast<const Caller*>(Store::CallContext());
}

bool ExistsUser(Store& s, int64_t userId) {
    auto st = s.Prepare("SELECT 1 FROM users WHERE userId = ?");
    st.Bind(1, userId);
    return st.Step();
}

} // namespace

// Loads the service settings and five secrets from dir. Any missing file, unreadable record or
// secret of the wrong length gives nullopt with the reason in *error, when the caller passed one;
// a partly filled record is never returned.
std::optional<StandinSettings> StandinSettings::Read(const std::string& dir, std::string* error) {
    StandinSettings s;
    auto app = Lumo::TapTapServiceSetting::ReadFile(dir + "/TapTapServiceSetting.json", error);
    if (!app) return std::nullopt;
    s.app = *app;
    try {
        // Both hold secrets: a broken file is named with its line and column, never quoted.
        const std::string redeem = dir + "/CloudServiceSetting.json",
                          master = dir + "/BackendMasterSetting.json",
                          notify = dir + "/PayNotifySetting.json", battle = dir + "/KungFuBattleSetting.json",
                          storage = dir + "/StorageSetting.json";
        s.redeemSecret = FromSecretJson<CloudServiceSetting>(ReadFile(redeem), redeem).redeemCodeSecret;
        s.masterKey = FromSecretJson<Master>(ReadFile(master), master).masterKey;
        s.payNotifyKey = FromSecretJson<PayNotifySetting>(ReadFile(notify), notify).notifyKey;
        s.battleSecret = FromSecretJson<BattleSetting>(ReadFile(battle), battle).battleCodeSecret;
        s.savePassword = FromSecretJson<StorageSetting>(ReadFile(storage), storage).savePassword;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (s.app.AppId.empty() || s.app.AppKey.empty()) {
        if (error) *error = "TapTapServiceSetting.json has no AppId or AppKey";
        return std::nullopt;
    }
    // Counted in bytes. The redeem closure passes this text as both key arguments of the AES
    // calls, and 16 bytes is the length of an AES-128 key as well as of an AES block.
    if (s.redeemSecret.size() != 16) {
        if (error) *error = "the redeem secret must have 16 characters";
        return std::nullopt;
    }
    if (s.battleSecret.size() != 16) {
        if (error) *error = "the battle secret must have 16 characters";
        return std::nullopt;
    }
    // The cast matters: isalnum takes unsigned char values and EOF, and a byte above 0x7F in a
    // signed char would be negative, which is undefined behaviour.
    if (s.savePassword.size() != 32 || !std::all_of(s.savePassword.begin(), s.savePassword.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        })) {
        if (error) *error = "the save password must be 32 ASCII letters and digits";
        return std::nullopt;
    }
    if (s.masterKey.size() < 16) {
        if (error) *error = "the master key must have at least 16 characters";
        return std::nullopt;
    }
    if (s.payNotifyKey.size() < 16) {
        if (error) *error = "the payment notification key must have at least 16 characters";
        return std::nullopt;
    }
    return s;
}

// The initialisers use store_, clock_ and settings_ for competition_, and members are built in the
// order of their declaration, so competition_ has to stay declared after the three. The settings
// are moved into the member first and the secret is read from there, not from the emptied
// parameter.
CloudFunctions::CloudFunctions(Store& store, StandinSettings settings)
    : store_(store), settings_(std::move(settings)), competition_(store_, clock_, settings_.battleSecret) {
    // The callbacks and the registered closures hold this, so the object has to stay at its
    // address for as long as they may be called.
    competition_.SetCallerCheck(
        [this](std::optional<int64_t> userId) { return CompetitionCallerRefusal(userId); });
    competition_.SetSaveSource([this](int64_t userId) { return StoredSave(userId); }, settings_.savePassword);
    RegisterAll();
}

// May run on a new store or an old one. The order counts: the tables first, then the file column
// that older stores lack, then the scan of that column, which tells the slot files which slots are
// in use.
void CloudFunctions::CreateSchema() {
    // Deleting a user takes its save, profile, redeem uses and orders along, and the orders take
    // their receipts; deleting a gift pack takes its codes and their uses. SQLite carries out
    // these cascades only on a connection with foreign keys switched on.
    store_.Exec(R"(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  userId INTEGER PRIMARY KEY, authSource INTEGER NOT NULL, authId TEXT NOT NULL, unionId TEXT NOT NULL,
  channel INTEGER NOT NULL, platform INTEGER NOT NULL, source TEXT NOT NULL, freezing INTEGER NOT NULL DEFAULT 0,
  createAt INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS users_auth ON users (authSource, authId);
CREATE TABLE IF NOT EXISTS saves (
  userId INTEGER PRIMARY KEY REFERENCES users (userId) ON DELETE CASCADE, hash TEXT NOT NULL, data BLOB NOT NULL,
  progress INTEGER NOT NULL, token TEXT NOT NULL UNIQUE, updatedAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS profiles (
  userId INTEGER PRIMARY KEY REFERENCES users (userId) ON DELETE CASCADE, name TEXT NOT NULL, icon TEXT NOT NULL,
  skinId INTEGER NOT NULL, isKungFu INTEGER NOT NULL, updatedAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS functions (gameFunc INTEGER PRIMARY KEY, objectId TEXT NOT NULL UNIQUE, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS notices (objectId TEXT PRIMARY KEY, channel INTEGER NOT NULL, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS versions (objectId TEXT PRIMARY KEY, channel INTEGER NOT NULL, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS giftpacks (id INTEGER PRIMARY KEY, objectId TEXT NOT NULL UNIQUE, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_cards (id INTEGER PRIMARY KEY, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS redeem_codes (
  code TEXT PRIMARY KEY, giftPackId INTEGER NOT NULL REFERENCES giftpacks (id) ON DELETE CASCADE,
  maxTimes INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0, startTime TEXT NOT NULL, endTime TEXT NOT NULL,
  channel INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS redeem_uses (
  userId INTEGER NOT NULL REFERENCES users (userId) ON DELETE CASCADE,
  code TEXT NOT NULL REFERENCES redeem_codes (code) ON DELETE CASCADE, giftPackId INTEGER NOT NULL,
  usedAt INTEGER NOT NULL, PRIMARY KEY (userId, code));
CREATE TABLE IF NOT EXISTS products (id TEXT PRIMARY KEY, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS packages (id TEXT PRIMARY KEY, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS orders (
  id TEXT PRIMARY KEY, userId INTEGER NOT NULL REFERENCES users (userId) ON DELETE CASCADE,
  status INTEGER NOT NULL, cents INTEGER NOT NULL, payTs INTEGER NOT NULL, json TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS orders_user ON orders (userId);
CREATE TABLE IF NOT EXISTS receipts (
  paymentId TEXT PRIMARY KEY, orderId TEXT NOT NULL UNIQUE REFERENCES orders (id) ON DELETE CASCADE,
  receivedAt INTEGER NOT NULL);
)");
    // A store made before save files keeps its saves' bytes in their records.
    bool hasFile = false;
    for (auto st = store_.Prepare("SELECT name FROM pragma_table_info('saves')"); st.Step();)
        hasFile = hasFile || st.Text(0) == "file";
    // SQLite's ADD COLUMN fails when the column exists, hence the look first; a new store gets the
    // column here too. Rows that were there before hold NULL in it, which SaveBytes reads as "the
    // bytes are in data".
    if (!hasFile) store_.Exec("ALTER TABLE saves ADD COLUMN file INTEGER");
    competition_.CreateSchema();
    // Fixed once per opening, since NewOrderId puts it into every order id; taking the clock anew
    // there would change the ids of a replayed session.
    openedAt_ = Now();
    // Save bytes live in files beside the database, an in-memory one's too (in its own folder): a
    // blob written through the one writer would hold every other write up behind its copy.
    std::unordered_set<int64_t> named;
    for (auto st = store_.Prepare("SELECT file FROM saves WHERE file IS NOT NULL"); st.Step();)
        named.insert(st.Int(0));
    // The predicate tells which slots a save record still names, so it needs the complete set
    // gathered above. It refers to a local set and can be asked only until this method returns.
    saveFiles_ = std::make_shared<SaveFiles>(store_.FilePath() + ".saves",
                                             [&](int64_t slot) { return named.count(slot) != 0; });
}

// Fills a new store from the seed file. The file is read and parsed before the transaction starts,
// so a file that cannot be read or parsed touches nothing.
void CloudFunctions::Seed(const std::string& seedFile) {
    SeedData seed;
    try {
        seed = FromJson<SeedData>(ReadFile(seedFile));
    } catch (const WireFormatError& e) {
        throw std::runtime_error(seedFile + ": " + e.what());
    }
    // The entries and the "seeded" mark belong to one transaction. A store with the mark is left
    // alone, so changes made by an administrator after the first start are not overwritten by the
    // next; a failed entry raises before the mark is written.
    store_.Transaction([&] {
        auto seeded = store_.Prepare("SELECT 1 FROM meta WHERE key = 'seeded'");
        if (seeded.Step()) return;
        auto each = [](auto& list, auto&& fn) {
            if (list)
                for (auto& x : *list)
                    fn(x);
        };
        // The handlers report a refusal in their answer. Without this step a refused entry would
        // be skipped in silence and the mark still set.
        auto check = [](const ResponseBase& r, const char* what) {
            if (!r.IsSuccess()) throw std::runtime_error(std::string("seed ") + what + ": " + r.errorMessage);
        };
        // The same paths as the administration functions, so seeded data passes the same checks.
        each(seed.functions, [&](FunctionInfo& x) { check(CreateOrUpdateFunction({x}), "function"); });
        each(seed.notices, [&](NoticeInfo& x) { check(CreateOrUpdateNotice({x}), "notice"); });
        each(seed.versions, [&](VersionInfo& x) { check(CreateOrUpdateVersion({x}), "version"); });
        // Gift packs have to come before the redeem codes, because CreateRedeemCode refuses a code
        // whose pack is not stored yet.
        each(seed.giftPacks, [&](GiftPackInfo& x) { check(CreateOrUpdateGiftPack({x}), "gift pack"); });
        each(seed.redeemCodes, [&](CreateRedeemCodeReq& x) { check(CreateRedeemCode(x), "redeem code"); });
        each(seed.products, [&](ProductInfo& x) { check(CreateOrUpdateProduct({x}), "product"); });
        each(seed.packages, [&](PackageInfo& x) { check(CreateOrUpdatePackage({x}), "package"); });
        // Stricter than CreateUser2, which takes a visitor that has an authId: every visitor
        // request makes a new account, while a login identity names one account.
        each(seed.users, [&](CreateUserReq2& x) {
            if (x.authSource == AuthSource::Visitor || x.authId.empty())
                throw std::runtime_error("seed user: a demo account needs its login identity");
            check(CreateUser2(x), "user");
        });
        store_.Prepare("INSERT INTO meta (key, value) VALUES ('seeded', '1')").Run();
    });
}

// Registers one handler under its name in two maps: functions_ for plain JSON and quoted_ for the
// request as it lies quoted in the body. Both share one runner, so the kind of store access is
// chosen in one place: Read uses a store read, AdminFiles calls the handler bare, and Write and
// Admin use a transaction.
template <class Req, class Resp>
void CloudFunctions::Add(const char* name, Resp (CloudFunctions::*fn)(const Req&), Access access) {
    // Captured by value, since the closures stay in the maps long after Add has returned.
    auto run = [this, fn, access](const Req& req) {
        // The answer is written out after the store is let go.
        if (access == Access::Read) return Json(store_.Read([&] { return (this->*fn)(req); }));
        // No transaction is opened here because the handler opens its own and has work left once
        // it is over: DeleteUser erases a save slot afterwards.
        if (access == Access::AdminFiles) return Json((this->*fn)(req));
        return Json(store_.Transaction([&] { return (this->*fn)(req); }));
    };
    // The quick reader is tried first, and the full reader replaces whatever it left in req, so a
    // partly filled record does not reach the handler.
    functions_[name] = [run](const std::string& json) {
        Req req{};
        if (!FlatReader::Read(json, false, req)) req = ReadRequest<Req>(json);
        return run(req);
    };
    // nullopt means that the quick reader did not take the text and the handler has not run, so
    // the same call can still be made through Invoke with the request unquoted.
    quoted_[name] = [run](std::string_view quoted) -> std::optional<std::string> {
        Req req{};
        if (!FlatReader::Read(quoted, true, req)) return std::nullopt;
        return run(req);
    };
    // Only notes the name. Neither Invoke nor InvokeQuoted looks at this set, so who may call an
    // administration function is decided before they are reached.
    if (access == Access::Admin || access == Access::AdminFiles) admin_.insert(name);
}

// The access given has to match what the handler does: one that writes needs Write or Admin, since
// Read gives it a store read. The order handlers under Read may still show a timed-out order as
// cancelled, because they change the loaded record and not the store.
void CloudFunctions::RegisterAll() {
    Add("CreateUser", &CloudFunctions::CreateUser, Access::Write);
    Add("CreateUser2", &CloudFunctions::CreateUser2, Access::Write);
    Add("BindUserAuthSource", &CloudFunctions::BindUserAuthSource, Access::Write);
    Add("QueryUser", &CloudFunctions::QueryUser, Access::Read);
    Add("QueryUser2", &CloudFunctions::QueryUser2, Access::Read);
    Add("QueryGravityUser", &CloudFunctions::QueryGravityUser, Access::Read);
    Add("DeleteUser", &CloudFunctions::DeleteUser, Access::AdminFiles);
    Add("UpdatePlayerInfo", &CloudFunctions::UpdatePlayerInfo, Access::Write);
    Add("GetGameSaveInfo", &CloudFunctions::GetGameSaveInfo, Access::Read);
    // Both names run the same handler, so a change to it reaches both generations of callers.
    Add("GetGameSaveInfoV2", &CloudFunctions::GetGameSaveInfo, Access::Read);
    // The flag picks the stored form: true keeps the Base64 text as sent, false keeps the bytes
    // decoded from it. UploadGameSaveReq3 is registered on its own because its record differs from
    // the older one.
    AddUpload<UploadGameSaveReq>("UploadGameSave", true);
    AddUpload<UploadGameSaveReq>("UploadGameSaveV2", false);
    AddUpload<UploadGameSaveReq3>("UploadGameSaveV3", false);
    Add("GetAllFunction", &CloudFunctions::GetAllFunction, Access::Read);
    Add("GetFunction", &CloudFunctions::GetFunction, Access::Read);
    Add("CreateOrUpdateFunction", &CloudFunctions::CreateOrUpdateFunction, Access::Admin);
    Add("DeleteFunction", &CloudFunctions::DeleteFunction, Access::Admin);
    Add("GetNotice", &CloudFunctions::GetNotice, Access::Read);
    Add("GetAllNotice", &CloudFunctions::GetAllNotice, Access::Read);
    Add("CreateOrUpdateNotice", &CloudFunctions::CreateOrUpdateNotice, Access::Admin);
    Add("DeleteNotice", &CloudFunctions::DeleteNotice, Access::Admin);
    Add("GetVersion", &CloudFunctions::GetVersion, Access::Read);
    Add("GetAllVersion", &CloudFunctions::GetAllVersion, Access::Read);
    Add("CreateOrUpdateVersion", &CloudFunctions::CreateOrUpdateVersion, Access::Admin);
    Add("DeleteVersion", &CloudFunctions::DeleteVersion, Access::Admin);
    Add("GetGiftPack", &CloudFunctions::GetGiftPack, Access::Read);
    Add("GetAllGiftPack", &CloudFunctions::GetAllGiftPack, Access::Read);
    Add("CreateOrUpdateGiftPack", &CloudFunctions::CreateOrUpdateGiftPack, Access::Admin);
    Add("DeleteGiftPack", &CloudFunctions::DeleteGiftPack, Access::Admin);
    Add("CreateRedeemCode", &CloudFunctions::CreateRedeemCode, Access::Admin);
    Add("CreateOrUpdatePushCardCfgData", &CloudFunctions::CreateOrUpdatePushCardCfgData, Access::Admin);
    Add("GetUserRedeemCode", &CloudFunctions::GetUserRedeemCode, Access::Read);
    Add("GetAllProducts", &CloudFunctions::GetAllProducts, Access::Read);
    Add("CreateOrUpdateProduct", &CloudFunctions::CreateOrUpdateProduct, Access::Admin);
    Add("CreateOrUpdatePackage", &CloudFunctions::CreateOrUpdatePackage, Access::Admin);
    Add("BuyProduct", &CloudFunctions::BuyProduct, Access::Write);
    Add("BuyProduct2", &CloudFunctions::BuyProduct2, Access::Write);
    Add("GetUserPayTransaction", &CloudFunctions::GetUserPayTransaction, Access::Read);
    Add("GetAllPayTransaction", &CloudFunctions::GetAllPayTransaction, Access::Read);
    Add("VerifyPay", &CloudFunctions::VerifyPay, Access::Write);
    Add("DoReward", &CloudFunctions::DoReward, Access::Write);
    Add("CompletePay", &CloudFunctions::CompletePay, Access::Write);
    Add("QueryTotalRecharge", &CloudFunctions::QueryTotalRecharge, Access::Read);
    Add("GetWeChatSdkData", &CloudFunctions::GetWeChatSdkData, Access::Read);
    // The competition's functions join functions_ and admin_ but not quoted_, so InvokeQuoted
    // answers nullopt for a name that is registered only here. The same holds for ApplyRedeemCode
    // below, whose argument is cipher text and no JSON record.
    competition_.Register(functions_, admin_);

    // The redeem request and answer are cipher text of the records, under the shared secret.
    functions_["ApplyRedeemCode"] = [this](const std::string& cipher) {
        using Lumo::Utils::Security::AES;
        const std::string& key = settings_.redeemSecret;
        // A failed decryption becomes BadRequest, like a malformed record, instead of leaving as
        // an AES exception. Text that decrypts but is no request record gets the same treatment
        // from ReadRequest.
        std::string plain;
        try {
            plain = AES::Decrypt(cipher, key, key);
        } catch (const std::exception&) {
            throw BadRequest("the redeem request is not cipher text of this game");
        }
        ApplyRedeemCodeReq req = ReadRequest<ApplyRedeemCodeReq>(plain);
        // Only the handler runs inside the transaction; decrypting before it and encrypting after
        // it do not hold up other writes.
        ApplyRedeemCodeResp resp = store_.Transaction([&] { return ApplyRedeemCode(req); });
        return AES::Encrypt(Json(resp), key, key);
    };
}

namespace {
// The call's caller, for the store's writes and the caller checks, while it runs.
struct CallScope {
    // Keeps the context that was set before and puts it back at the end, also when the call
    // raises, so nested calls unwind in order. The context points at the caller's own Caller
    // object, which therefore has to outlive the scope.
    explicit CallScope(const std::optional<Caller>& caller) : outer(Store::CallContext()) {
        Store::CallContext() = caller ? &*caller : nullptr;
    }
    ~CallScope() { Store::CallContext() = outer; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    const void* outer;
};
} // namespace

// Runs a function on its plain argument. An unknown name raises std::out_of_range from at(), so
// names have to be checked by whoever dispatches the call.
std::string CloudFunctions::Invoke(const std::string& name, const std::string& jsonString,
                                   const std::optional<Caller>& caller) {
    CallScope scope(caller);
    return functions_.at(name)(jsonString);
}

// Tries the request without unquoting it first. nullopt covers a name without a quoted form, a
// request outside the flat form and an upload whose text is not Base64 as it lies; in each case no
// handler has run, and Invoke with the unquoted text gives the answer.
std::optional<std::string> CloudFunctions::InvokeQuoted(const std::string& name, std::string_view quoted,
                                                        const std::optional<Caller>& caller) {
    auto it = quoted_.find(name);
    if (it == quoted_.end()) return std::nullopt;
    CallScope scope(caller);
    return it->second(quoted);
}

namespace {
// The bytes of a save record (data, file, hash), from its slot when it has one.
std::optional<std::string> SaveBytes(Statement& st, SaveFiles* files) {
    // The statement must select data, file and hash in this order, since the columns are read by
    // number. A NULL file marks a record that holds its bytes itself; they are returned without
    // the hash comparison that the slot files get below.
    if (st.IsNull(1)) {
        auto bytes = st.Blob(0);
        return std::string(bytes.begin(), bytes.end());
    }
    // A record that names a slot gives nothing when there are no slot files or the read fails; its
    // data column is empty then and is not used instead.
    auto bytes = files ? files->Read(st.Int(1)) : std::nullopt;
    // A slot is not synced before its record's commit: after a power loss it may not hold
    // what the record says, and is then not served. The hash is the save text's, which is
    // the bytes themselves in the oldest form.
    if (bytes &&
        CloudService::SaveHash(Base64::Encode(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()))) != st.Text(2) &&
        CloudService::SaveHash(*bytes) != st.Text(2))
        return std::nullopt;
    return bytes;
}
} // namespace

// Serves the address that GetGameSaveInfo hands out. The token is the only key, and each stored
// upload writes a new one, so an address from before the last upload finds nothing. It opens its
// own store read because it does not come through Add.
std::optional<std::string> CloudFunctions::Download(const std::string& token) {
    return store_.Read([&]() -> std::optional<std::string> {
        auto st = store_.Prepare("SELECT data, file, hash FROM saves WHERE token = ?");
        st.Bind(1, token);
        if (!st.Step()) return std::nullopt;
        return SaveBytes(st, saveFiles_.get());
    });
}

// False for an unknown account and for one without an identity, so an empty authId in the headers
// proves nothing either. CallerRefusal applies the same rule inside the handlers.
bool CloudFunctions::ProvesCaller(const Caller& caller) {
    return store_.Read([&] {
        auto st = store_.Prepare("SELECT authId FROM users WHERE userId = ?");
        st.Bind(1, caller.userId);
        return st.Step() && !st.Text(0).empty() && st.Text(0) == caller.authId;
    });
}

// Like Download, but found by account and without opening a store read: it works within the access
// of whoever calls it, which is the competition through the callback set in the constructor.
std::optional<std::string> CloudFunctions::StoredSave(int64_t userId) {
    auto st = store_.Prepare("SELECT data, file, hash FROM saves WHERE userId = ?");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return SaveBytes(st, saveFiles_.get());
}

// ---- accounts ----------------------------------------------------------------------------

namespace {

// Holds the row as the answer record of QueryUser2, so that handler can return it directly.
struct UserRow {
    int64_t userId = 0;
    QueryUserResp2 info;
};

// Reads the columns by position, so the SELECT list and the numbers below have to change together.
// nullopt means there is no such account, which most handlers answer with NotFound.
std::optional<UserRow> LoadUser(Store& s, int64_t userId) {
    auto st = s.Prepare("SELECT authSource, authId, unionId, channel, source, freezing, createAt FROM users "
                        "WHERE userId = ?");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    UserRow u;
    u.userId = userId;
    u.info.authSource = static_cast<AuthSource>(st.Int(0));
    u.info.authId = st.Text(1);
    u.info.unionId = st.Text(2);
    u.info.channel = static_cast<GameChannel>(st.Int(3));
    u.info.source = st.Text(4);
    u.info.freezing = st.Int(5) != 0;
    u.info.createAtUnixTime = st.Int(6);
    return u;
}

// Why a call may not act on `user` (named by the body's `bodyUserId`): it must come logged in as
// that account, proven by the identity the account holds; none when it may.
std::optional<std::string> CallerRefusal(const UserRow& user, int64_t bodyUserId) {
    // The three tests go from coarse to fine: no login, a login as another account, then an
    // identity that differs from the stored one. A caller 1000000007 with a body naming 1000000008
    // stops at the second, whatever its authId.
    const Caller* caller = CurrentCaller();
    if (!caller || caller->userId < 1) return "the call is not logged in";
    if (caller->userId != bodyUserId) return "the call is logged in as another account";
    // An account without an identity (an old visitor) is proven by no login.
    if (user.info.authId.empty() || caller->authId != user.info.authId)
        return "the login does not prove the account";
    return std::nullopt;
}

// The refusal of a call for the account `userId` names: NotFound when there is none, Fail when
// the call is not logged in as it.
template <class Resp> std::optional<Resp> NotOwnAccount(Store& s, int64_t userId) {
    auto user = LoadUser(s, userId);
    if (!user) return Refuse<Resp>(ErrorCode::NotFound, "Not Found");
    if (auto why = CallerRefusal(*user, userId)) return Refuse<Resp>(ErrorCode::Fail, *why);
    return std::nullopt;
}

} // namespace

// Checked again here since other players see it; a character outside ASCII counts 2 units.
std::optional<std::string> DisplayNameRefusal(const std::string& name) {
    if (name.empty()) return "the name is empty";
    size_t units = 0;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte's top bits give the length: 0 is one byte, 110 (6) two, 1110 (14) three,
        // 11110 (30) four. Anything else, a stray continuation byte included, gives 0 and is
        // refused; so is a sequence cut off by the end of the name.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > name.size()) return "the name is not UTF-8 text";
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E4 B8 AD it leaves 4; adding 0x38 makes 0x138, and adding 0x2D makes
        // 0x4E2D.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(name[i + k]);
            if ((b >> 6) != 2) return "the name is not UTF-8 text";
            cp = (cp << 6) | (b & 0x3F);
        }
        // An overlong form writes a small code point in more bytes than it needs: C0 AF would
        // decode to 0x2F, a slash. Without this test, and the ones for surrogates and the upper
        // limit, text that is not valid UTF-8 would pass.
        const bool overlong =
            (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "the name is not UTF-8 text";
        const bool blank = cp == ' ' || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
                           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
                           cp == 0x205F || cp == 0x3000;
        // Covers control characters, tab and line feed among them, zero-width characters,
        // direction marks and the byte order mark. Two names that differ only in these would look
        // the same to other players.
        const bool hidden = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
                            (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
        if (blank || hidden) return "the name holds white space or hidden characters";
        // By code, ASCII counts 1, other characters up to U+FFFF count 2 and those above count 4.
        // Seven Chinese characters make 14 and pass; three emoji above U+FFFF make 12 and pass, a
        // fourth makes 16 and fails.
        units += len == 1 ? 1 : (cp >= 0x10000 ? 4 : 2);
        i += len;
    }
    if (units > 14) return "the name is longer than 14 units";
    return std::nullopt;
}

std::optional<std::string> IconRefusal(const std::string& icon) {
    // Tests the form alone, one to ten ASCII digits; whether a portrait with that id exists is not
    // looked up.
    if (icon.empty() || icon.size() > 10 || icon.find_first_not_of("0123456789") != std::string::npos)
        return "the icon is a head-portrait id";
    return std::nullopt;
}

std::optional<std::string> CloudFunctions::CompetitionCallerRefusal(std::optional<int64_t> userId) {
    const Caller* caller = CurrentCaller();
    if (!caller || caller->userId < 1) return "the call is not logged in";
    // Without a userId in the request the caller's own id is checked, so only the identity is left
    // to prove. An id with no account gets the same text as a login as another account.
    const int64_t id = userId.value_or(caller->userId);
    const auto user = LoadUser(store_, id);
    if (!user) return "the call is logged in as another account";
    return CallerRefusal(*user, id);
}

// Looks the identity up, draws the id and inserts the account. Through Add all of it runs in one
// transaction, so no other write comes between drawing an id and using it.
CreateUserResp2 CloudFunctions::CreateUser2(const CreateUserReq2& req) {
    // An account nobody could prove is never made: a visitor's identity is its device's.
    if (req.authId.empty())
        return Refuse<CreateUserResp2>(ErrorCode::Fail, req.authSource == AuthSource::Visitor
                                                            ? "a visitor account needs its device's authId"
                                                            : "a login account needs its authId");
    // A known identity of a login provider is the same account; every visitor start is a new one.
    if (req.authSource != AuthSource::Visitor) {
        auto st = store_.Prepare("SELECT userId, source FROM users WHERE authSource = ? AND authId = ?");
        st.Bind(1, static_cast<int64_t>(req.authSource)).Bind(2, req.authId);
        if (st.Step()) {
            // The account is answered as stored: its own source comes back, not the request's, and
            // nothing of the request is written to it. A repeated login with other channel data
            // therefore changes nothing.
            CreateUserResp2 r;
            r.userId = static_cast<int32_t>(st.Int(0));
            r.isVisitor = false;
            r.source = st.Text(1);
            return r;
        }
    }
    // Ids come from a counter that never goes back: an id once given out stays with the account
    // it named, also after that account is deleted (its orders and records must not pass to a new
    // one). A store from before the counter starts past its highest account.
    auto next = store_.Prepare(
        "SELECT MAX(COALESCE((SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'next_user_id'), ?1), "
        "COALESCE((SELECT MAX(userId) + 1 FROM users), ?1))");
    // Takes the larger of the counter and the highest account plus one, each falling back to the
    // first id. An empty store gives 1000000000 and saves 1000000001; a store without a counter
    // whose highest account is 1000000041 gives 1000000042.
    next.Bind(1, kFirstUserId);
    next.Step();
    int64_t id = next.Int(0);
    // The answers carry the id as an int32_t, so 2147483647 is the last one that fits; beyond it
    // the cast further down would change the number.
    if (id > INT32_MAX) return Refuse<CreateUserResp2>(ErrorCode::ServerException, "no more user ids");
    // Stored before the account is inserted and as text, the column's type; the query above casts
    // it back to a number for the comparison.
    auto counted = store_.Prepare("INSERT INTO meta (key, value) VALUES ('next_user_id', ?1) "
                                  "ON CONFLICT (key) DO UPDATE SET value = ?1");
    counted.Bind(1, std::to_string(id + 1));
    counted.Run();
    auto ins =
        store_.Prepare("INSERT INTO users (userId, authSource, authId, unionId, channel, platform, source, "
                       "createAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    ins.Bind(1, id)
        .Bind(2, static_cast<int64_t>(req.authSource))
        .Bind(3, req.authId)
        .Bind(4, req.unionId)
        .Bind(5, static_cast<int64_t>(req.channel))
        .Bind(6, static_cast<int64_t>(req.platform))
        .Bind(7, req.source)
        .Bind(8, Now());
    ins.Run();
    CreateUserResp2 r;
    r.userId = static_cast<int32_t>(id);
    r.isVisitor = req.authSource == AuthSource::Visitor;
    r.source = req.source;
    return r;
}

// The older form of CreateUser2: the shared part of the request is copied over, the source that it
// lacks is filled in, and the answer is cut back to the older record. Checks and id drawing are
// thus the same for both.
CreateUserResp CloudFunctions::CreateUser(const CreateUserReq& req) {
    CreateUserReq2 req2;
    static_cast<CreateUserReq&>(req2) = req;
    req2.source = "nature";
    CreateUserResp2 r2 = CreateUser2(req2);
    return static_cast<CreateUserResp&>(r2);
}

// Gives a visitor account its login identity. The caller has to prove the visitor identity it
// still holds, so an account whose stored authId is empty cannot be bound this way.
BindUserAuthSourceResp CloudFunctions::BindUserAuthSource(const BindUserAuthSourceReq& req) {
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<BindUserAuthSourceResp>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = CallerRefusal(*user, req.userId))
        return Refuse<BindUserAuthSourceResp>(ErrorCode::Fail, *refusal);
    if (req.authSource == AuthSource::Visitor || req.authId.empty())
        return Refuse<BindUserAuthSourceResp>(ErrorCode::Fail, "only a login identity can be bound");
    // A visitor account takes its first login identity; an account that has one keeps it.
    if (user->info.authSource != AuthSource::Visitor &&
        (user->info.authSource != req.authSource || user->info.authId != req.authId))
        return Refuse<BindUserAuthSourceResp>(ErrorCode::Fail, "the account is bound to another identity");
    auto other =
        store_.Prepare("SELECT userId FROM users WHERE authSource = ? AND authId = ? AND userId <> ?");
    // The account itself is left out of the search, so binding the identity it already has passes
    // and only writes the same values again, together with the request's unionId.
    other.Bind(1, static_cast<int64_t>(req.authSource)).Bind(2, req.authId).Bind(3, req.userId);
    if (other.Step())
        return Refuse<BindUserAuthSourceResp>(ErrorCode::Fail, "the identity belongs to another account");
    // From here on the new identity is the one that proves the account: a later call that still
    // carries the visitor's authId is refused by CallerRefusal.
    auto up = store_.Prepare("UPDATE users SET authSource = ?, authId = ?, unionId = ? WHERE userId = ?");
    up.Bind(1, static_cast<int64_t>(req.authSource))
        .Bind(2, req.authId)
        .Bind(3, req.unionId)
        .Bind(4, req.userId);
    up.Run();
    BindUserAuthSourceResp r;
    r.freezing = user->info.freezing;
    return r;
}

QueryUserResp2 CloudFunctions::QueryUser2(const QueryUserReq& req) {
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<QueryUserResp2>(ErrorCode::NotFound, "Not Found");
    // The identity is what writes the account's data: it goes back only to a call that proves it
    // already (its caller headers), never to one that only names it, so a guess is not confirmed.
    if (CallerRefusal(*user, req.userId)) user->info.authId.clear();
    return user->info;
}

QueryUserResp CloudFunctions::QueryUser(const QueryUserReq& req) {
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<QueryUserResp>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = CallerRefusal(*user, req.userId))
        return Refuse<QueryUserResp>(ErrorCode::Fail, *refusal);
    // The caller is proven at this point, so QueryUser2 leaves the authId in its answer. The
    // account is loaded a second time, and the answer is then cut back to the older record.
    QueryUserResp2 r = QueryUser2(req);
    return static_cast<QueryUserResp&>(r);
}

ResponseBase CloudFunctions::UpdatePlayerInfo(const Game::Service::Protocol::UpdatePlayerDataReq& req) {
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = CallerRefusal(*user, req.userId))
        return Refuse<ResponseBase>(ErrorCode::Fail, *refusal);
    if (auto refusal = DisplayNameRefusal(req.name))
        return Refuse<ResponseBase>(ErrorCode::ValidationFailed, *refusal);
    if (auto refusal = IconRefusal(req.icon))
        return Refuse<ResponseBase>(ErrorCode::ValidationFailed, *refusal);
    // One row per account: the first call inserts it and later ones replace all five values, so
    // the request has to carry the full profile and not just what changed.
    auto up = store_.Prepare(
        "INSERT INTO profiles (userId, name, icon, skinId, isKungFu, updatedAt) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (userId) DO UPDATE SET name = excluded.name, icon = excluded.icon, "
        "skinId = excluded.skinId, isKungFu = excluded.isKungFu, updatedAt = excluded.updatedAt");
    up.Bind(1, static_cast<int64_t>(req.userId))
        .Bind(2, req.name)
        .Bind(3, req.icon)
        .Bind(4, static_cast<int64_t>(req.skinId))
        .Bind(5, static_cast<int64_t>(req.isKungFu ? 1 : 0))
        .Bind(6, Now());
    up.Run();
    return {};
}

QueryGravityUserResp CloudFunctions::QueryGravityUser(const QueryUserReq& req) {
    if (!ExistsUser(store_, req.userId))
        return Refuse<QueryGravityUserResp>(ErrorCode::NotFound, "Not Found");
    return {}; // no attribution service here: no data
}

// Registered as AdminFiles, so it opens its own transaction. The row goes first and the file after
// it: should the transaction fail, the exception leaves before the save's slot is touched.
ResponseBase CloudFunctions::DeleteUser(const DeleteUserReq& req) {
    std::optional<int64_t> slot;
    const bool deleted = store_.Transaction([&] {
        // Read before the deletion, because the cascade removes the save record and with it the
        // only mention of its slot. No row means that there is no save, or one that lies in the
        // database itself.
        auto file = store_.Prepare("SELECT file FROM saves WHERE userId = ? AND file IS NOT NULL");
        file.Bind(1, req.userId);
        if (file.Step()) slot = file.Int(0);
        auto st = store_.Prepare("DELETE FROM users WHERE userId = ?");
        st.Bind(1, req.userId);
        st.Run();
        return store_.Changes() != 0;
    });
    if (!deleted) return Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
    // The save's bytes go with its account once that is committed; the slot is written again
    // only once the deletion is on disk, as a replaced save's is.
    if (slot && saveFiles_) {
        saveFiles_->Erase(*slot);
        // The callback keeps its own share of the slot files, so they exist when it runs, even if
        // this object has let go of them by then.
        store_.WhenDurable([files = saveFiles_, s = *slot] { files->Free(s); });
    }
    return {};
}

// ---- saves -------------------------------------------------------------------------------

GetGameSaveInfoResp CloudFunctions::GetGameSaveInfo(const GetGameSaveInfoReq& req) {
    if (req.userId < 1) return Refuse<GetGameSaveInfoResp>(ErrorCode::Fail, "无效的用户 ID");
    // The account and its save in one look-up: the most frequent read of all.
    auto st = store_.Prepare("SELECT u.authId, s.hash, s.progress, s.token FROM users u LEFT JOIN saves s "
                             "ON s.userId = u.userId WHERE u.userId = ?");
    // The LEFT JOIN tells two cases apart: no row at all means no account, while a row with a NULL
    // hash means an account without a save. An inner join would report both as a missing account.
    st.Bind(1, req.userId);
    if (!st.Step()) return Refuse<GetGameSaveInfoResp>(ErrorCode::NotFound, "Not Found");
    // Only the authId is filled in, since that is all CallerRefusal reads of the row; a test added
    // there on another column would need it selected here as well.
    UserRow user;
    user.userId = req.userId;
    user.info.authId = st.Text(0);
    if (auto refusal = CallerRefusal(user, req.userId))
        return Refuse<GetGameSaveInfoResp>(ErrorCode::Fail, *refusal);
    // Comes after the caller check, so whether an account has a save is told only to a call that
    // proves the account.
    if (st.IsNull(1)) return Refuse<GetGameSaveInfoResp>(ErrorCode::FileNotExist, "no cloud save");
    GetGameSaveInfoResp r;
    r.hash = st.Text(1);
    r.progress = static_cast<int32_t>(st.Int(2));
    r.url = baseUrl_ + "/saves/" + st.Text(3);
    return r;
}

// Checks and decodes an upload without using the store, so the work on a large save is done before
// any transaction. A refusal is carried in the result instead of answered here, because
// SaveRefusal reports a problem with the account first.
CloudFunctions::CheckedSave CloudFunctions::CheckSave(const std::string& hash, std::string_view data,
                                                      bool legacy) {
    CheckedSave c;
    if (data.empty()) {
        c.refusal = "无效的存档数据";
        return c;
    }
    auto decoded = Base64::Decode(data);
    if (!decoded) {
        c.refusal = "the save data is not Base64";
        // Set apart from the other refusals: AddUpload takes it as a sign that the text may hold
        // escapes and has to go through the full reader.
        c.notBase64 = true;
        return c;
    }
    // The hash is stored as sent and must be the upper-case MD5 of the text.
    if (hash != CloudService::SaveHash(data)) {
        c.refusal = "校验失败";
        return c;
    }
    // The old form is downloaded as its text, the current ones as the archive's bytes.
    if (legacy)
        c.bytes.assign(data.begin(), data.end());
    else
        c.bytes = std::move(*decoded);
    // 16 random bytes give 32 hex digits. The token becomes the last part of the download address,
    // and its column is UNIQUE, so a repeated one would make the write fail instead of leading to
    // another account's save.
    c.token = RandomHex(16);
    return c;
}

// Stands in for Add for the upload functions, whose requests carry the whole save: the text is
// checked before the store is entered and is decoded from where it lies, without a copy into the
// request record.
template <class Req> void CloudFunctions::AddUpload(const char* name, bool legacy) {
    auto store = [this](const Req& req, const CheckedSave& save) {
        std::string authId;
        // The older request type has no authId member, so the line is left out for it at compile
        // time. The empty string then goes to SaveRefusal, which compares it with the account's
        // identity like any other.
        if constexpr (requires { req.authId; }) authId = req.authId;
        // Only an upload that passed CheckSave is worth a slot. A refused one takes the path
        // below, where StoreSave finds the refusal and returns it without writing.
        if (saveFiles_ && save.refusal.empty())
            return Json(StoreSaveInFile(req.userId, authId, save, req.hash, req.progress));
        return Json(store_.Transaction([&] {
            return StoreSave(req.userId, authId, save, req.hash, req.progress, std::nullopt, nullptr);
        }));
    };
    // The save's text is taken where it lies in the request. When it is not Base64 as it lies
    // there, the full reader says what it holds (an escape in it may still give Base64).
    auto direct = [store, legacy](std::string_view text, bool quoted) -> std::optional<std::string> {
        // The reader puts the save into the view and leaves req.data empty, so CheckSave has to be
        // given the view. The view points into the request text, which outlives this call.
        Req req{};
        std::string_view data;
        if (!FlatReader::Read(text, quoted, req, "data", &data)) return std::nullopt;
        const CheckedSave save = CheckSave(req.hash, data, legacy);
        // Not an answer yet: with nullopt the plain path reads the request again in full and
        // checks the unescaped text, and the quoted path hands the call back to InvokeQuoted's
        // caller.
        if (save.notBase64) return std::nullopt;
        return store(req, save);
    };
    functions_[name] = [store, direct, legacy](const std::string& json) {
        if (auto answer = direct(json, false)) return std::move(*answer);
        const Req req = ReadRequest<Req>(json);
        return store(req, CheckSave(req.hash, req.data, legacy));
    };
    quoted_[name] = [direct](std::string_view quoted) { return direct(quoted, true); };
}

// Tests in order the id, the account, the login, the identity and last the save. An upload of
// damaged data for an unknown account is thus answered NotFound, not as a bad save.
std::optional<ResponseBase> CloudFunctions::SaveRefusal(int32_t userId, const std::string& authId,
                                                        const CheckedSave& save) {
    if (userId < 1) return Refuse<ResponseBase>(ErrorCode::Fail, "无效的用户 ID");
    auto user = LoadUser(store_, userId);
    if (!user) return Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = CallerRefusal(*user, userId)) return Refuse<ResponseBase>(ErrorCode::Fail, *refusal);
    // Only the account's own identity writes its save (a visitor's is what it was created with;
    // the older forms carry none, so they reach only an account that has none either).
    if (authId != user->info.authId)
        return Refuse<ResponseBase>(ErrorCode::Fail, "the save belongs to another identity");
    if (!save.refusal.empty()) return Refuse<ResponseBase>(ErrorCode::Fail, save.refusal);
    return std::nullopt;
}

// Has to run inside a transaction, since the checks, the look-up of the old slot and the write
// belong together. With a file the record names the slot and its data column stays empty; without
// one the bytes go into the record. *replaced is set only when the write took place.
ResponseBase CloudFunctions::StoreSave(int32_t userId, const std::string& authId, const CheckedSave& save,
                                       const std::string& hash, int32_t progress, std::optional<int64_t> file,
                                       std::optional<int64_t>* replaced) {
    if (auto refusal = SaveRefusal(userId, authId, save)) return *refusal;
    std::optional<int64_t> before;
    if (replaced) {
        // Must come before the write, which overwrites the column; afterwards nothing would name
        // the old slot and it could not be freed.
        auto old = store_.Prepare("SELECT file FROM saves WHERE userId = ? AND file IS NOT NULL");
        old.Bind(1, userId);
        if (old.Step()) before = old.Int(0);
    }
    // An upload never replaces a copy of higher progress: two devices may each have checked the
    // cloud before either uploaded.
    static const std::vector<uint8_t> kNoBytes;
    // The condition applies to a replacement and lets equal progress through: with a stored 10, an
    // upload of 10 replaces it and one of 9 changes no row. A first save meets no conflict and is
    // inserted whatever its progress.
    auto st = store_.Prepare(
        "INSERT INTO saves (userId, hash, data, progress, token, updatedAt, file) VALUES (?, ?, ?, ?, "
        "?, ?, ?) ON CONFLICT (userId) DO UPDATE SET hash = excluded.hash, data = excluded.data, "
        "progress = excluded.progress, token = excluded.token, updatedAt = excluded.updatedAt, "
        "file = excluded.file WHERE excluded.progress >= saves.progress");
    st.Bind(1, userId)
        .Bind(2, hash)
        .BindBlob(3, file ? kNoBytes : save.bytes)
        .Bind(4, progress)
        .Bind(5, save.token)
        .Bind(6, Now());
    // Left unbound, SQLite takes the parameter as NULL, which marks a record with its bytes
    // inside.
    if (file) st.Bind(7, *file);
    st.Run();
    // No changed row can only come from the progress condition, as an insert or a replacement
    // changes one.
    if (store_.Changes() == 0)
        return Refuse<ResponseBase>(ErrorCode::Fail, "the cloud copy has a higher progress");
    if (replaced) *replaced = before;
    return {};
}

// Writes the bytes to a slot first and only then opens the transaction that names it, so other
// writes do not wait for the file. Each way out settles one slot: a failure frees the new one at
// once, a success frees the replaced one later.
ResponseBase CloudFunctions::StoreSaveInFile(int32_t userId, const std::string& authId,
                                             const CheckedSave& save, const std::string& hash,
                                             int32_t progress) {
    // A refused upload's slot is free again at once: nothing names it.
    const int64_t file = saveFiles_->Write(save.bytes);
    std::optional<int64_t> replaced;
    ResponseBase r;
    try {
        r = store_.Transaction(
            [&] { return StoreSave(userId, authId, save, hash, progress, file, &replaced); });
    } catch (...) {
        // The record was not written, so nothing names the new slot; without this it would stay
        // taken while the store is open.
        saveFiles_->Free(file);
        throw;
    }
    if (!r.IsSuccess()) {
        saveFiles_->Free(file);
    } else if (replaced) {
        // Written again only once the new record is on disk: a crash that lost it would leave the
        // old record naming a slot that no longer holds its save.
        store_.WhenDurable([files = saveFiles_, slot = *replaced] { files->Free(slot); });
    }
    return r;
}

// ---- feature switches, notices, versions -------------------------------------------------

GetAllFunctionResp CloudFunctions::GetAllFunction(const GetAllFunctionReq&) {
    GetAllFunctionResp r;
    // Makes the list present but empty, so a store without switches answers an empty list and not
    // a missing one.
    r.infos.emplace();
    auto st = store_.Prepare("SELECT json FROM functions ORDER BY gameFunc");
    while (st.Step())
        r.infos->push_back(Parse<FunctionInfo>(st.Text(0)));
    return r;
}

GetFunctionResp CloudFunctions::GetFunction(const GetFunctionReq& req) {
    GetFunctionResp r;
    auto st = store_.Prepare("SELECT json FROM functions WHERE gameFunc = ?");
    st.Bind(1, static_cast<int64_t>(req.gameFunc));
    // A switch that is not stored leaves info empty in a successful answer; it is no error.
    if (st.Step()) r.info = Parse<FunctionInfo>(st.Text(0));
    return r;
}

// One record per gameFunc, which serves as the key. A null info is a malformed request and raises,
// while a value that no switch may have is refused in the answer.
ResponseBase CloudFunctions::CreateOrUpdateFunction(const CreateOrUpdateFunctionReq& req) {
    if (!req.info) throw BadRequest("info is null");
    FunctionInfo info = *req.info;
    if (info.gameFunc == GameFunction::None) return Refuse<ResponseBase>(ErrorCode::Fail, "no such switch");
    auto old = store_.Prepare("SELECT objectId FROM functions WHERE gameFunc = ?");
    old.Bind(1, static_cast<int64_t>(info.gameFunc));
    // An objectId in the request is ignored: a known switch keeps its own, so DeleteFunction still
    // finds it, and a new one gets 24 hex digits. The stored JSON carries the same id as the
    // column.
    info.objectId = old.Step() ? old.Text(0) : RandomHex(12);
    auto st = store_.Prepare("INSERT INTO functions (gameFunc, objectId, json) VALUES (?, ?, ?) "
                             "ON CONFLICT (gameFunc) DO UPDATE SET json = excluded.json");
    st.Bind(1, static_cast<int64_t>(info.gameFunc)).Bind(2, info.objectId).Bind(3, Json(info));
    st.Run();
    return {};
}

ResponseBase CloudFunctions::DeleteFunction(const DeleteFunctionReq& req) {
    auto st = store_.Prepare("DELETE FROM functions WHERE objectId = ?");
    st.Bind(1, req.objectId);
    st.Run();
    return store_.Changes() ? ResponseBase{} : Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
}

namespace {
// The record for the channel, else the one for every channel (None), else nothing.
template <class Info> std::optional<Info> ForChannel(Store& s, const char* table, GameChannel channel) {
    // The table's name becomes part of the SQL text, so it has to be a constant of this code and
    // never a value from a request. channel = 0 sorts as 0 for the exact record and as 1 for the
    // general one: with records for channels 3 and 0, a call for 3 gets the first, a call for 5
    // the second. objectId settles ties, so the answer is the same each time.
    std::string sql = std::string("SELECT json FROM ") + table +
                      " WHERE channel IN (?, 0) ORDER BY channel = 0, objectId LIMIT 1";
    auto st = s.Prepare(sql);
    st.Bind(1, static_cast<int64_t>(channel));
    if (!st.Step()) return std::nullopt;
    return FromJson<Info>(st.Text(0));
}
template <class Info> std::vector<Info> All(Store& s, const char* table) {
    std::vector<Info> out;
    auto st = s.Prepare(std::string("SELECT json FROM ") + table + " ORDER BY channel, objectId");
    while (st.Step())
        out.push_back(FromJson<Info>(st.Text(0)));
    return out;
}
// Shared by notices and versions, whose key is the objectId and not a number of their own. An
// empty id creates a record; a given one has to exist, so a mistyped id is answered NotFound and
// does not become a new record.
template <class Info> ResponseBase Upsert(Store& s, const char* table, const std::optional<Info>& given) {
    if (!given) throw BadRequest("info is null");
    Info info = *given;
    if (info.objectId.empty()) {
        info.objectId = RandomHex(12);
    } else {
        auto st = s.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE objectId = ?");
        st.Bind(1, info.objectId);
        if (!st.Step()) return Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
    }
    auto st = s.Prepare(std::string("INSERT INTO ") + table +
                        " (objectId, channel, json) VALUES (?, ?, ?) ON CONFLICT (objectId) DO UPDATE SET "
                        "channel = excluded.channel, json = excluded.json");
    st.Bind(1, info.objectId).Bind(2, static_cast<int64_t>(info.channel)).Bind(3, ToJson(info));
    st.Run();
    return {};
}
// The same rule on the table name holds as for ForChannel. Nothing deleted is answered NotFound,
// so a repeated deletion is told apart from the first.
ResponseBase Delete(Store& s, const char* table, const std::string& objectId) {
    auto st = s.Prepare(std::string("DELETE FROM ") + table + " WHERE objectId = ?");
    st.Bind(1, objectId);
    st.Run();
    return s.Changes() ? ResponseBase{} : Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
}
} // namespace

GetNoticeResp CloudFunctions::GetNotice(const GetNoticeReq& req) {
    GetNoticeResp r;
    // No record for the channel leaves info empty and the answer successful; GetVersion treats the
    // same case as an error.
    r.info = ForChannel<NoticeInfo>(store_, "notices", req.channel);
    return r;
}
GetAllNoticeResp CloudFunctions::GetAllNotice(const GetAllNoticeReq&) {
    GetAllNoticeResp r;
    r.infos = All<NoticeInfo>(store_, "notices");
    return r;
}
ResponseBase CloudFunctions::CreateOrUpdateNotice(const CreateOrUpdateNoticeReq& req) {
    return Upsert(store_, "notices", req.info);
}
ResponseBase CloudFunctions::DeleteNotice(const DeleteNoticeReq& req) {
    return Delete(store_, "notices", req.objectId);
}

// A card's reward schedule, written by an administration tool (never by a game client).
ResponseBase CloudFunctions::CreateOrUpdatePushCardCfgData(const Protocol::PushCardCfgReq& req) {
    if (req.id <= 0 || req.type < 0 || req.type > 2 || req.endTime < req.startTime)
        return Refuse<ResponseBase>(ErrorCode::Fail, "a push card needs an id, a card type and a time span");
    // The four letters null stand for no schedule and are stored as they are. Any other text is
    // parsed only to see that it can be read; the result is dropped and the request is stored as
    // sent.
    if (req.rewardDataList != "null") {
        try {
            Protocol::FromJson<Protocol::PushCardServerData>(req.rewardDataList, true);
        } catch (const std::exception&) {
            return Refuse<ResponseBase>(ErrorCode::Fail, "rewardDataList is not a reward schedule");
        }
    }
    store_
        .Prepare("INSERT INTO push_cards (id, json) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET json = "
                 "excluded.json")
        .Bind(1, static_cast<int64_t>(req.id))
        .Bind(2, Protocol::ToJson(req))
        .Run();
    return {};
}

GetVersionResp CloudFunctions::GetVersion(const GetVersionReq& req) {
    GetVersionResp r;
    r.info = ForChannel<VersionInfo>(store_, "versions", req.channel);
    if (!r.info) return Refuse<GetVersionResp>(ErrorCode::NotFound, "no version policy for this channel");
    return r;
}
GetAllVersionResp CloudFunctions::GetAllVersion(const GetAllVersionReq&) {
    GetAllVersionResp r;
    r.infos = All<VersionInfo>(store_, "versions");
    return r;
}
ResponseBase CloudFunctions::CreateOrUpdateVersion(const CreateOrUpdateVersionReq& req) {
    // ParseVersion giving 0 is taken as "not a version". The test on info comes first because a
    // null one must not be dereferenced; it passes on to Upsert, which raises BadRequest.
    if (req.info && (CloudService::ParseVersion(req.info->versionName) == 0 ||
                     CloudService::ParseVersion(req.info->minVersion) == 0))
        return Refuse<ResponseBase>(ErrorCode::Fail, "versions are three numbers, as in 1.0.1");
    return Upsert(store_, "versions", req.info);
}
ResponseBase CloudFunctions::DeleteVersion(const DeleteVersionReq& req) {
    return Delete(store_, "versions", req.objectId);
}

// ---- gift packs and redeem codes ---------------------------------------------------------

namespace {
std::optional<GiftPackInfo> LoadGiftPack(Store& s, int64_t id) {
    auto st = s.Prepare("SELECT json FROM giftpacks WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return FromJson<GiftPackInfo>(st.Text(0));
}
// Sorts as text in time order.
std::string SortableTime(const WireDateTime& d) {
    // Six ints of up to 11 characters, five separators and the final zero need 72 bytes at most,
    // so the text is not cut.
    char buf[80];
    // The padding makes text order equal time order: "2024-09-05" sorts before "2024-10-01",
    // whereas "2024-9-5" would sort after it. CreateRedeemCode and ApplyRedeemCode both use this
    // form, so their texts can be compared.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}
} // namespace

GetGiftPackResp CloudFunctions::GetGiftPack(const GetGiftPackReq& req) {
    GetGiftPackResp r;
    r.info = LoadGiftPack(store_, req.id);
    return r;
}
GetAllGiftPackResp CloudFunctions::GetAllGiftPack(const GetAllGiftPackReq&) {
    GetAllGiftPackResp r;
    r.infos.emplace();
    auto st = store_.Prepare("SELECT json FROM giftpacks ORDER BY id");
    while (st.Step())
        r.infos->push_back(Parse<GiftPackInfo>(st.Text(0)));
    return r;
}
ResponseBase CloudFunctions::CreateOrUpdateGiftPack(const CreateOrUpdateGiftPackReq& req) {
    if (!req.info) throw BadRequest("info is null");
    GiftPackInfo info = *req.info;
    // A maxTimes of 0 is allowed and means no limit per player: ApplyRedeemCode counts a player's
    // uses of the pack only when the number is above 0.
    if (info.id < 1 || info.maxTimes < 0)
        return Refuse<ResponseBase>(ErrorCode::Fail, "bad gift pack id or limit");
    if (info.rewards)
        for (auto& r : *info.rewards)
            if (r.itemCount <= 0)
                return Refuse<ResponseBase>(ErrorCode::Fail, "a reward needs a count above 0");
    auto old = store_.Prepare("SELECT objectId FROM giftpacks WHERE id = ?");
    old.Bind(1, info.id);
    // The pack's id is the key, and an objectId in the request is overwritten: an existing pack
    // keeps the one it has, which DeleteGiftPack looks for.
    info.objectId = old.Step() ? old.Text(0) : RandomHex(12);
    auto st = store_.Prepare("INSERT INTO giftpacks (id, objectId, json) VALUES (?, ?, ?) ON CONFLICT (id) "
                             "DO UPDATE SET json = excluded.json");
    st.Bind(1, info.id).Bind(2, info.objectId).Bind(3, Json(info));
    st.Run();
    return {};
}
// The schema ties redeem codes and their uses to the pack, so with foreign keys on they go with
// it, and so does the record of which players used them.
ResponseBase CloudFunctions::DeleteGiftPack(const DeleteGiftPackReq& req) {
    auto st = store_.Prepare("DELETE FROM giftpacks WHERE objectId = ?");
    st.Bind(1, req.objectId);
    st.Run();
    return store_.Changes() ? ResponseBase{} : Refuse<ResponseBase>(ErrorCode::NotFound, "Not Found");
}

ResponseBase CloudFunctions::CreateRedeemCode(const CreateRedeemCodeReq& req) {
    if (req.code.empty() || req.maxTimes < 1 || req.endTime < req.startTime)
        return Refuse<ResponseBase>(ErrorCode::Fail,
                                    "a code needs text, a limit of at least 1 and a time span");
    // Without this look the foreign key would stop the insert with a database error; this way the
    // caller gets NotFound.
    if (!LoadGiftPack(store_, req.giftPackId))
        return Refuse<ResponseBase>(ErrorCode::NotFound, "no such gift pack");
    auto st =
        store_.Prepare("INSERT INTO redeem_codes (code, giftPackId, maxTimes, startTime, endTime, channel) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (code) DO UPDATE SET giftPackId = "
                       "excluded.giftPackId, maxTimes = excluded.maxTimes, startTime = excluded.startTime, "
                       "endTime = excluded.endTime, channel = excluded.channel");
    // A code listed again takes the new pack, limits and times, but its used count is not among
    // the replaced columns. A code used 5 times out of 5 and listed again with a limit of 8 has 3
    // uses left.
    st.Bind(1, req.code)
        .Bind(2, req.giftPackId)
        .Bind(3, req.maxTimes)
        .Bind(4, SortableTime(req.startTime))
        .Bind(5, SortableTime(req.endTime))
        .Bind(6, static_cast<int64_t>(req.channel));
    st.Run();
    return {};
}

GetUserRedeemCodeResp CloudFunctions::GetUserRedeemCode(const GetUserRedeemCodeReq& req) {
    if (auto refusal = NotOwnAccount<GetUserRedeemCodeResp>(store_, req.userId)) return *refusal;
    GetUserRedeemCodeResp r;
    r.codeUsed.emplace();
    r.giftPackUsed.emplace();
    auto st =
        store_.Prepare("SELECT code, giftPackId FROM redeem_uses WHERE userId = ? ORDER BY usedAt, code");
    st.Bind(1, req.userId);
    // The two lists run in parallel: entry i of one is the code and entry i of the other its pack,
    // as text.
    while (st.Step()) {
        r.codeUsed->push_back(st.Text(0));
        r.giftPackUsed->push_back(std::to_string(st.Int(1)));
    }
    return r;
}

// Runs in the transaction that the ApplyRedeemCode closure opens, so the counts read here still
// hold when the use is written. The tests come first and the two writes last, and a refusal before
// them leaves the store unchanged.
ApplyRedeemCodeResp CloudFunctions::ApplyRedeemCode(const ApplyRedeemCodeReq& req) {
    const std::string& secret = settings_.redeemSecret;
    // Recomputes the signature over the request's fields and the shared secret; a change to any of
    // them in transit gives another signature. It is tested before the store is read.
    if (req.sig != CloudService::RedeemSign(CloudService::RedeemRequestSignText(
                       req.userId, req.code, req.channel, req.timestamp, secret)))
        return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "校验失败");
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<ApplyRedeemCodeResp>(ErrorCode::NotFound, "无效的用户 ID");
    if (auto refusal = CallerRefusal(*user, req.userId))
        return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, *refusal);
    auto code =
        store_.Prepare("SELECT giftPackId, maxTimes, used, startTime, endTime, channel FROM redeem_codes "
                       "WHERE code = ?");
    code.Bind(1, req.code);
    if (!code.Step()) return Refuse<ApplyRedeemCodeResp>(ErrorCode::NotFound, "兑换码不存在");
    int64_t packId = code.Int(0), maxTimes = code.Int(1), used = code.Int(2);
    std::string start = code.Text(3), end = code.Text(4);
    auto channel = static_cast<GameChannel>(code.Int(5));
    // Compared as text in UTC, the form that CreateRedeemCode stored. Both ends count as valid: a
    // code whose endTime is this very second can still be used.
    std::string now = SortableTime(AsDateTime(Now()));
    if (now < start || now > end) return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "兑换码不在有效期内");
    // A code stored with channel None works on each channel; one with a channel of its own only
    // when the request names the same.
    if (channel != GameChannel::None && channel != req.channel)
        return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "兑换码不适用于此渠道");
    auto pack = LoadGiftPack(store_, packId);
    if (!pack) return Refuse<ApplyRedeemCodeResp>(ErrorCode::NotFound, "兑换码不存在");
    auto mine = store_.Prepare("SELECT 1 FROM redeem_uses WHERE userId = ? AND code = ?");
    mine.Bind(1, req.userId).Bind(2, req.code);
    if (mine.Step()) return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "兑换码已使用");
    // This limit counts the uses by all players together, while the test before it stops a second
    // use by the same player.
    if (used >= maxTimes) return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "兑换码已达使用上限");
    // The pack's limit counts one player's uses over all codes of the pack. With maxTimes 1 and
    // two codes for the same pack, a player who used the first is refused at the second.
    if (pack->maxTimes > 0) {
        auto packUses =
            store_.Prepare("SELECT COUNT(*) FROM redeem_uses WHERE userId = ? AND giftPackId = ?");
        packUses.Bind(1, req.userId).Bind(2, packId);
        packUses.Step();
        if (packUses.Int(0) >= pack->maxTimes)
            return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "礼包已领取");
    }
    // The limit stands in the condition again, so the count cannot pass maxTimes whatever was read
    // before. One changed row is the proof that a use was taken.
    auto take = store_.Prepare("UPDATE redeem_codes SET used = used + 1 WHERE code = ? AND used < maxTimes");
    take.Bind(1, req.code);
    take.Run();
    if (store_.Changes() != 1) return Refuse<ApplyRedeemCodeResp>(ErrorCode::Fail, "兑换码已达使用上限");
    auto use =
        store_.Prepare("INSERT INTO redeem_uses (userId, code, giftPackId, usedAt) VALUES (?, ?, ?, ?)");
    // The primary key of userId and code backs the test above: a second row for the same pair
    // cannot be inserted.
    use.Bind(1, req.userId).Bind(2, req.code).Bind(3, packId).Bind(4, Now());
    use.Run();

    ApplyRedeemCodeResp r;
    r.id = pack->id;
    r.privilegeId = pack->privilegeId;
    r.maxTimes = pack->maxTimes;
    r.name = pack->name;
    r.rewards = RewardsInfo::ListToString(pack->rewards ? &*pack->rewards : nullptr);
    r.timestamp = std::to_string(Now());
    // Has to be the last step, because the signature is made over the answer's other fields; a
    // field changed after it would no longer match.
    r.sig = CloudService::RedeemSign(CloudService::RedeemAnswerSignText(r, secret));
    return r;
}

// ---- products and orders -----------------------------------------------------------------

GetAllProductsResp CloudFunctions::GetAllProducts(const GetAllProductsReq&) {
    GetAllProductsResp r;
    r.infos.emplace();
    auto st = store_.Prepare("SELECT json FROM products ORDER BY id");
    while (st.Step())
        r.infos->push_back(Parse<ProductInfo>(st.Text(0)));
    return r;
}

ResponseBase CloudFunctions::CreateOrUpdateProduct(const CreateOrUpdateProductReq& req) {
    if (!req.info) throw BadRequest("info is null");
    // A price of 0 is allowed. LoadCatalogue and Seed come through here too and get the same test.
    if (req.info->id.empty() || req.info->cents < 0)
        return Refuse<ResponseBase>(ErrorCode::Fail, "a product needs an id and a price");
    auto st =
        store_.Prepare("INSERT INTO products (id, json) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET json = "
                       "excluded.json");
    st.Bind(1, req.info->id).Bind(2, Json(*req.info));
    st.Run();
    return {};
}

// Whether the named product exists is not tested here: LoadCatalogue looks it up for its own rows,
// and Buy does so when the package is ordered.
ResponseBase CloudFunctions::CreateOrUpdatePackage(const CreateOrUpdatePackageReq& req) {
    if (!req.info) throw BadRequest("info is null");
    if (req.info->id.empty() || req.info->cents < 0)
        return Refuse<ResponseBase>(ErrorCode::Fail, "a package needs an id and a price");
    auto st =
        store_.Prepare("INSERT INTO packages (id, json) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET json = "
                       "excluded.json");
    st.Bind(1, req.info->id).Bind(2, Json(*req.info));
    st.Run();
    return {};
}

namespace {
// An order still at Create without a payment after the timeout is cancelled: it is no longer
// paid or verified. True when it was cancelled now.
bool Expire(TransactionInfo& t, bool paid, int64_t now, int64_t timeout) {
    // The timeout's last moment already cancels: with a timeout of 900, an order created at 1000
    // is open at 1899 and cancelled at 1900. Only the record in hand changes; writing it back is
    // left to the caller.
    if (t.status != TransactionStatus::Create || paid || now - t.createTs < timeout) return false;
    t.status = TransactionStatus::Cancel;
    return true;
}
// The order as it stands at `now` (see Expire); a write that loads it keeps the cancel.
std::optional<TransactionInfo> LoadOrder(Store& s, const std::string& id, int64_t now, int64_t timeout) {
    // The EXISTS column tells whether a payment was recorded. An order that is paid but not yet
    // verified still stands at Create, and without this it would time out like an unpaid one.
    auto st = s.Prepare("SELECT json, EXISTS (SELECT 1 FROM receipts WHERE orderId = orders.id) FROM orders "
                        "WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    auto t = FromJson<TransactionInfo>(st.Text(0));
    Expire(t, st.Int(1) != 0, now, timeout);
    return t;
}
// Why the call may not see or move the order: it must be logged in as the order's account.
std::optional<std::string> OrderRefusal(Store& s, const TransactionInfo& t) {
    // The requests for an order step name no account, so the order's own userId takes the place of
    // the body's; the call then has to be logged in as that account.
    auto user = LoadUser(s, t.userId);
    if (!user) return "the order's account is gone";
    return CallerRefusal(*user, t.userId);
}
// status, cents and payTs repeat what the JSON holds, so that QueryTotalRecharge can sum in SQL;
// they have to be written together with it. An existing order gets a new status, payTs and JSON,
// while its userId and cents columns stay as first inserted.
void SaveOrder(Store& s, const TransactionInfo& t) {
    auto st =
        s.Prepare("INSERT INTO orders (id, userId, status, cents, payTs, json) VALUES (?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (id) DO UPDATE SET status = excluded.status, payTs = excluded.payTs, "
                  "json = excluded.json");
    st.Bind(1, t.id)
        .Bind(2, t.userId)
        .Bind(3, static_cast<int64_t>(t.status))
        .Bind(4, t.cents)
        .Bind(5, t.payTs)
        .Bind(6, ToJson(t));
    st.Run();
}
} // namespace

namespace {
std::optional<ProductInfo> LoadProduct(Store& s, const std::string& id) {
    auto st = s.Prepare("SELECT json FROM products WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return Parse<ProductInfo>(st.Text(0));
}

// The platform's order data for the client's provider.
std::string ExtraInfoFor(const TransactionInfo& t, int64_t now) {
    // The client's provider wants a different record for each channel. Our order id travels along
    // as prepayid for WeChat and as the one field for Alipay; other channels get an empty JSON
    // object.
    if (t.channel == PayChannel::WeChatPay) {
        nlohmann::json o{{"appid", t.gameId},
                         {"partnerid", "standin"},
                         {"noncestr", RandomHex(8)},
                         {"package", "Sign=WXPay"},
                         {"prepayid", t.id},
                         {"sign", RandomHex(16)},
                         {"timestamp", std::to_string(now)}};
        return o.dump();
    }
    if (t.channel == PayChannel::Alipay) return ToJson(AlipayServerExtraInfo{t.id});
    return "{}";
}
} // namespace

// Named by the account, the package, the account's count of orders and the instant this store was
// opened, so one history on one clock gives one set of ids (a replayed session saves the same
// delivered orders), while a store that lost its last commits, or was put back from a copy, is
// opened later and does not give a lost order's id again. Every call on an order checks its
// account, so knowing an id gives no other account a hold on it.
std::string CloudFunctions::NewOrderId(int64_t userId, const std::string& packageId) {
    auto count = store_.Prepare("SELECT COUNT(*) FROM orders WHERE userId = ?");
    count.Bind(1, userId);
    // Counts the account's orders of every status. With two orders stored, the third gets the
    // number 3 in its stem, so buying the same package again within one opening gives another id.
    const int64_t before = count.Step() ? count.Int(0) : 0;
    const std::string stem = "order/" + std::to_string(userId) + "/" + packageId + "/" +
                             std::to_string(before + 1) + "/" + std::to_string(openedAt_);
    // A store opened again at the same instant may still hold an order of that name.
    for (int attempt = 0;; ++attempt) {
        // The first try hashes the plain stem, later ones add /1, /2 and so on, and the loop ends
        // at the first id that is not taken. 32 of the 64 hex digits are kept.
        std::string id = Lumo::Utils::Security::SHA::GetSHA256Hash(
                             attempt == 0 ? stem : stem + "/" + std::to_string(attempt), true)
                             .substr(0, 32);
        auto taken = store_.Prepare("SELECT 1 FROM orders WHERE id = ?");
        taken.Bind(1, id);
        if (!taken.Step()) return id;
    }
}

// Price and rewards come from the catalogue; a request that names others is refused, so a changed
// client cannot buy a cheap product with an expensive package's rewards.
BuyProductResp CloudFunctions::Buy(const BuyProductReq& req, const std::string& source) {
    (void)source;
    // Tests the account, then the package, the product, the price and the rewards, and writes only
    // after the last of them. Each refusal leaves the store without an order.
    auto user = LoadUser(store_, req.userId);
    if (!user) return Refuse<BuyProductResp>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = CallerRefusal(*user, req.userId))
        return Refuse<BuyProductResp>(ErrorCode::Fail, *refusal);
    auto pkg = store_.Prepare("SELECT json FROM packages WHERE id = ?");
    pkg.Bind(1, req.packageId);
    if (!pkg.Step()) return Refuse<BuyProductResp>(ErrorCode::Fail, "no such package");
    auto package = Parse<PackageInfo>(pkg.Text(0));
    if (req.productId.empty()) return Refuse<BuyProductResp>(ErrorCode::Fail, "the order names no product");
    // A package without a productId of its own can be ordered as any product that exists, as long
    // as the prices agree below.
    if (!package.productId.empty() && req.productId != package.productId)
        return Refuse<BuyProductResp>(ErrorCode::Fail, "the package is not sold as this product");
    auto product = LoadProduct(store_, req.productId);
    if (!product) return Refuse<BuyProductResp>(ErrorCode::Fail, "no such product");
    // Three prices have to agree: the request's, the product's and the package's. A package at 600
    // whose product was changed to 650 cannot be bought until both are the same again.
    if (req.cents != product->cents || req.cents != package.cents)
        return Refuse<BuyProductResp>(ErrorCode::Fail, "the price does not match the catalogue");
    // Compared in the text form that the client sends, so the order of the rewards counts as well
    // as their ids and numbers.
    if (req.rewards != RewardsInfo::ListToString(package.rewards ? &*package.rewards : nullptr))
        return Refuse<BuyProductResp>(ErrorCode::Fail, "the rewards do not match the catalogue");
    TransactionInfo t;
    t.id = NewOrderId(req.userId, req.packageId);
    // The rewards, name and price are copied into the order, so a later change of the catalogue
    // does not alter what was bought.
    t.rewards = package.rewards;
    t.name = product->name;
    t.desc = product->desc;
    t.gameId = req.gameId;
    t.userId = req.userId;
    t.productId = req.productId;
    t.packageId = req.packageId;
    t.thirdPartyId = product->thirdPartyId;
    t.cents = package.cents;
    t.channel = req.channel;
    t.status = TransactionStatus::Create;
    t.createTs = static_cast<int32_t>(Now());
    t.gameChannel = req.gameChannel;
    t.platform = req.platform;
    t.createAtChannel = user->info.channel;
    // Saved before the answer is built, so the id that goes to the client already names a stored
    // order within this transaction.
    SaveOrder(store_, t);
    BuyProductResp r;
    r.transactionInfo = t;
    r.extraInfo = ExtraInfoFor(t, Now());
    return r;
}

BuyProductResp CloudFunctions::BuyProduct(const BuyProductReq& req) {
    return Buy(req, "");
}
BuyProductResp CloudFunctions::BuyProduct2(const BuyProductReq2& req) {
    return Buy(req, req.source);
}

GetUserPayTransactionResp CloudFunctions::GetUserPayTransaction(const GetUserPayTransactionReq& req) {
    if (auto refusal = NotOwnAccount<GetUserPayTransactionResp>(store_, req.userId)) return *refusal;
    auto t = LoadOrder(store_, req.transactionId, Now(), orderTimeout_);
    // An order of another account is answered exactly like one that does not exist.
    if (!t || t->userId != req.userId)
        return Refuse<GetUserPayTransactionResp>(ErrorCode::NotFound, "Not Found");
    GetUserPayTransactionResp r;
    r.transactionInfo = t;
    return r;
}

GetAllPayTransactionResp CloudFunctions::GetAllPayTransaction(const GetAllPayTransactionReq& req) {
    if (auto refusal = NotOwnAccount<GetAllPayTransactionResp>(store_, req.userId)) return *refusal;
    GetAllPayTransactionResp r;
    r.transactions.emplace();
    auto st =
        store_.Prepare("SELECT json, EXISTS (SELECT 1 FROM receipts WHERE orderId = orders.id) FROM orders "
                       "WHERE userId = ? ORDER BY rowid");
    st.Bind(1, req.userId);
    // Read once, so all orders of the list are judged at the same instant.
    const int64_t now = Now();
    while (st.Step()) {
        r.transactions->push_back(Parse<TransactionInfo>(st.Text(0)));
        // The cancel shows in the answer only; this handler runs under a store read, and the
        // stored status stays as it was.
        Expire(r.transactions->back(), st.Int(1) != 0, now, orderTimeout_);
    }
    return r;
}

// One step of an order: from `from` to `to`; an order already past the step is answered as it
// is, so a repeated call releases nothing twice.
template <class Resp>
Resp CloudFunctions::Order(const std::string& id, TransactionStatus from, TransactionStatus to,
                           const char* field) {
    // Loads with the timeout applied, so an order that ran out reads as Cancel here and fails the
    // state test below instead of being moved on.
    auto t = LoadOrder(store_, id, Now(), orderTimeout_);
    if (!t) return Refuse<Resp>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = OrderRefusal(store_, *t)) return Refuse<Resp>(ErrorCode::Fail, *refusal);
    // Compares the statuses as numbers, so the enum's values have to rise from Create over Pay and
    // SendReward to Complete. DoReward on a completed order returns it unchanged with a success
    // code. Cancel is left out first, since it is an end and no later step.
    const bool past = t->status != TransactionStatus::Cancel && t->status >= to;
    if (past) {
        Resp r;
        r.transactionInfo = t;
        return r;
    }
    // Steps cannot be skipped: CompletePay on an order at Pay fails, because it starts from
    // SendReward. The order goes back with the refusal, so the client sees where it stands.
    if (t->status != from) {
        Resp r = Refuse<Resp>(ErrorCode::Fail, "the order is not in the state for this step");
        r.transactionInfo = t;
        return r;
    }
    t->status = to;
    int32_t now = static_cast<int32_t>(Now());
    // The field's name picks the time stamp to set; DoReward passes an empty name and sets none.
    // payTs is what QueryTotalRecharge later searches by.
    if (std::string(field) == "payTs") t->payTs = now;
    if (std::string(field) == "completeTs") t->completeTs = now;
    SaveOrder(store_, *t);
    Resp r;
    r.transactionInfo = t;
    return r;
}

// Paid only with the platform's receipt: the one recorded for this order, or the payment that
// verifyData names, which must be bound to this order.
VerifyTransactionResp CloudFunctions::VerifyPay(const VerifyTransactionReq& req) {
    auto t = LoadOrder(store_, req.transactionId, Now(), orderTimeout_);
    if (!t) return Refuse<VerifyTransactionResp>(ErrorCode::NotFound, "Not Found");
    if (auto refusal = OrderRefusal(store_, *t))
        return Refuse<VerifyTransactionResp>(ErrorCode::Fail, *refusal);
    // A receipt is asked for only while the order is at Create. A repeated call for an order
    // already paid goes straight to Order, which answers it as it is.
    if (t->status == TransactionStatus::Create) {
        std::optional<std::string> boundTo;
        // With verifyData the payment is looked up and may turn out to belong to another order;
        // without it the order's own receipt is looked up, which can only name this order.
        if (!req.verifyData.empty()) {
            auto st = store_.Prepare("SELECT orderId FROM receipts WHERE paymentId = ?");
            st.Bind(1, req.verifyData);
            if (st.Step()) boundTo = st.Text(0);
        } else {
            auto st = store_.Prepare("SELECT orderId FROM receipts WHERE orderId = ?");
            st.Bind(1, t->id);
            if (st.Step()) boundTo = st.Text(0);
        }
        if (boundTo && *boundTo != t->id)
            return Refuse<VerifyTransactionResp>(ErrorCode::PaymentAlreadyHandleInOtherTrans,
                                                 "the payment belongs to another order");
        // Not paid yet is no final state: the order stays at Create and goes back with the answer,
        // and the client may ask again once PayNotify has recorded the payment.
        if (!boundTo) {
            VerifyTransactionResp r =
                Refuse<VerifyTransactionResp>(ErrorCode::ValidationFailed, "not paid yet");
            r.transactionInfo = t;
            return r;
        }
    }
    // Order loads the record and checks the caller once more, then moves it to Pay and sets payTs.
    // The receipt found above keeps the timeout from cancelling it in between.
    return Order<VerifyTransactionResp>(req.transactionId, TransactionStatus::Create, TransactionStatus::Pay,
                                        "payTs");
}
DoRewardResp CloudFunctions::DoReward(const DoRewardReq& req) {
    return Order<DoRewardResp>(req.transactionId, TransactionStatus::Pay, TransactionStatus::SendReward, "");
}
CompletePayResp CloudFunctions::CompletePay(const CompletePayReq& req) {
    return Order<CompletePayResp>(req.transactionId, TransactionStatus::SendReward,
                                  TransactionStatus::Complete, "completeTs");
}

// Takes the payment platform's message and returns an HTTP status with a JSON body. It does not
// come through Add, so it opens its own transaction, and the signature takes the place of the
// caller headers. It records the payment only; VerifyPay moves the order to Pay.
std::pair<int, std::string> CloudFunctions::PayNotify(const std::string& body, const std::string& signature) {
    auto refuse = [](int status, const std::string& why) {
        return std::pair<int, std::string>{status, nlohmann::json{{"code", status}, {"error", why}}.dump()};
    };
    // Made over the body exactly as received, before any parsing; a body read and written again
    // could differ in spacing and no longer match.
    const std::string expected = PayNotifySignature(settings_.payNotifyKey, body);
    // The lengths go first because CRYPTO_memcmp reads the same number of bytes from both sides.
    // Its running time does not depend on where the texts differ, unlike that of an ordinary
    // comparison.
    if (signature.size() != expected.size() ||
        CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return refuse(401, "bad signature");
    PayNotifyReq req;
    try {
        req = FromJson<PayNotifyReq>(body, true);
    } catch (const WireFormatError& e) {
        return refuse(400, std::string("bad notification: ") + e.what());
    }
    if (req.transactionId.empty() || req.paymentId.empty() || req.paymentId.size() > 128 ||
        (req.result != "paid" && req.result != "cancel"))
        return refuse(400, "a notification needs an order, a payment and a result of paid or cancel");
    return store_.Transaction([&]() -> std::pair<int, std::string> {
        auto t = LoadOrder(store_, req.transactionId, Now(), orderTimeout_);
        if (!t) return refuse(404, "no such order");
        // Checked from both sides: this look finds the order that a payment belongs to, the next
        // one the payment that an order has. Together they keep one payment to one order, as the
        // table's key and its UNIQUE column demand.
        auto bound = store_.Prepare("SELECT orderId FROM receipts WHERE paymentId = ?");
        bound.Bind(1, req.paymentId);
        if (bound.Step() && bound.Text(0) != t->id)
            return refuse(409, "the payment belongs to another order");
        auto mine = store_.Prepare("SELECT paymentId FROM receipts WHERE orderId = ?");
        mine.Bind(1, t->id);
        const std::optional<std::string> receipt = mine.Step() ? std::optional(mine.Text(0)) : std::nullopt;
        if (req.result == "cancel") {
            // A cancel that arrives twice gets 409 the second time, since the order is no longer
            // at Create. So does one that comes after the timeout or after a payment was recorded.
            if (t->status != TransactionStatus::Create || receipt)
                return refuse(409, "only an unpaid order can be cancelled");
            t->status = TransactionStatus::Cancel;
            SaveOrder(store_, *t);
            return {200, R"({"code":0})"};
        }
        // Stands before the status test, so a notification sent again after the order has moved on
        // to Pay or further is still answered 200 and the platform can stop repeating it.
        if (receipt) {
            if (*receipt == req.paymentId) return {200, R"({"code":0})"}; // the same receipt again
            return refuse(409, "the order has another payment");
        }
        // A first payment for an order that timed out is refused here, because LoadOrder shows it
        // as Cancel.
        if (t->status != TransactionStatus::Create) return refuse(409, "the order is not open for payment");
        // The order's own record stays at Create. The receipt alone protects it from the timeout
        // until the client calls VerifyPay.
        auto ins = store_.Prepare("INSERT INTO receipts (paymentId, orderId, receivedAt) VALUES (?, ?, ?)");
        ins.Bind(1, req.paymentId).Bind(2, t->id).Bind(3, Now());
        ins.Run();
        return {200, R"({"code":0})"};
    });
}

// The WeChat tokens stay here: the client gets the open id only.
WeChatSdkDataResp CloudFunctions::GetWeChatSdkData(const WeChatSdkDataReq& req) {
    if (req.code.empty() || req.code.size() > 256)
        return Refuse<WeChatSdkDataResp>(ErrorCode::ValidationFailed, "a login code is needed");
    WeChatSdkDataResp r;
    // Derived from the login code alone: the same code gives the same open id, "wx" and 24 hex
    // digits, with nothing stored.
    r.openid = "wx" + Lumo::Utils::Security::SHA::GetSHA256Hash(req.code, true).substr(0, 24);
    r.scope = "snsapi_userinfo";
    return r;
}

// Loads products and packages from the game's own configuration. Unlike Seed it has no mark, so
// every run writes the listed records again and replaces stored ones with the same id; records
// that are not listed stay.
void CloudFunctions::LoadCatalogue(const std::string& configDir) {
    nlohmann::json products, items;
    try {
        products = nlohmann::json::parse(ReadFile(configDir + "/mall_product.json"));
        items = nlohmann::json::parse(ReadFile(configDir + "/mall_mallitem.json"));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("the catalogue in " + configDir + " is unreadable: " + e.what());
    }
    // Keyed by id, so of two rows with the same ID the later one counts. The packages below take
    // their price from here.
    std::map<std::string, ProductInfo> byId;
    for (const auto& p : products) {
        ProductInfo info;
        info.id = p.value("ID", "");
        info.name = p.value("Name", "");
        info.desc = p.value("Desc", "");
        info.cents = p.value("Cents", 0);
        info.thirdPartyId = p.value("ThirdPartyId", "");
        byId[info.id] = info;
    }
    // Products and packages go in together: a refused product, a package without a known product
    // or a refused package raises out of the transaction. A row without an ID has an empty id,
    // which CreateOrUpdateProduct refuses.
    store_.Transaction([&] {
        for (const auto& [id, info] : byId)
            if (!CreateOrUpdateProduct({info}).IsSuccess())
                throw std::runtime_error("catalogue product " + id);
        for (const auto& m : items) {
            PackageInfo pack;
            pack.id = m.value("PackageId", "");
            pack.productId = m.value("ProductId", "");
            auto product = byId.find(pack.productId);
            if (product == byId.end())
                throw std::runtime_error("catalogue package " + pack.id + " names no product");
            // The package takes its product's price, which is what lets Buy's comparison of the
            // two succeed.
            pack.cents = product->second.cents;
            pack.rewards.emplace();
            for (const auto& g : m.value("GiftContent", nlohmann::json::array()))
                pack.rewards->push_back({g.value("Id", 0), g.value("Num", int64_t{0})});
            if (!CreateOrUpdatePackage({pack}).IsSuccess())
                throw std::runtime_error("catalogue package " + pack.id);
        }
    });
}

QueryTotalRechargeResp CloudFunctions::QueryTotalRecharge(const QueryTotalRechargeReq& req) {
    if (auto refusal = NotOwnAccount<QueryTotalRechargeResp>(store_, req.userId)) return *refusal;
    // SUM over no rows is NULL, which COALESCE turns into 0 for a player without payments. The
    // time span includes both ends and is matched against payTs, the moment VerifyPay moved the
    // order on, not the moment it was created.
    auto st =
        store_.Prepare("SELECT COALESCE(SUM(cents), 0) FROM orders WHERE userId = ? AND status IN (1, 2, 3) "
                       "AND payTs BETWEEN ? AND ?");
    st.Bind(1, req.userId).Bind(2, req.startUnixTime).Bind(3, req.endUnixTime);
    st.Step();
    QueryTotalRechargeResp r;
    r.amount = static_cast<int32_t>(st.Int(0));
    return r;
}

} // namespace Backend
