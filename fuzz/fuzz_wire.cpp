// The client's reading of backend answers and the wire records' text forms. Any input is either
// read or refused with WireFormatError; what is read writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "startup/backend/AccountRecords.h"
#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/ContentRecords.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/SharedRecords.h"
#include "startup/backend/WireFormat.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

namespace {

// Compares the first writing with the second, not with the input, whose spacing or member order
// may differ from what ToJson writes. Only the first read may refuse: the second runs outside the
// try, so an error there ends the run as a failure.
template <class R> void ReadAndWriteBack(std::string_view text, bool strict) {
    R r{};
    try {
        FromJson(text, r, strict);
    } catch (const WireFormatError&) {
        return;
    }
    const std::string once = ToJson(r);
    const std::string twice = ToJson(FromJson<R>(once, strict));
    if (once != twice) std::abort();
}

// The fold reads the same text as each record type in turn; a refusal by one does not stop the
// next.
template <class... R> void ReadAll(std::string_view text, bool strict) {
    (ReadAndWriteBack<R>(text, strict), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool strict : {false, true})
        ReadAll<ResponseBase, CreateUserResp2, QueryUserResp2, GetGameSaveInfoResp, GetAllFunctionResp,
                GetVersionResp, GetNoticeResp, GetAllGiftPackResp, ApplyRedeemCodeResp, GetAllProductsResp,
                BuyProductResp, GetAllPayTransactionResp, UploadGameSaveReq3, CreateRedeemCodeReq,
                FunctionCallBody, FunctionAnswerBody>(text, strict);

    const std::string s(text);
    // Text that decodes must be the very form Encode writes for those bytes, so Decode has to
    // refuse any variant spelling.
    if (auto bytes = Base64::Decode(text); bytes && Base64::Encode(*bytes) != text) std::abort();
    // The results are dropped: these calls only have to return without a crash or an exception.
    if (auto list = RewardsInfo::StringToList(s)) (void)RewardsInfo::ListToString(&*list);
    (void)BlacklistInfo::StringToList(s);
    (void)CloudService::ParseVersion(s);
    return 0;
}
