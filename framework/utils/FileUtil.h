#pragma once
// Whole-file writers that never raise: each creates or truncates the file, writes everything and
// answers true on success. The WithMD5 forms also read the file back and answer true only when
// its MD5 equals the MD5 of what was meant. Errors are logged and answered with false. No
// folders are created, no temporary files used, nothing retried: that is the caller's business.
// Text is written as its UTF-8 bytes, without a byte-order mark.
//
// The asynchronous forms write and hash the file on a worker thread and resume the caller on the
// main thread; the caller must not start a second write of the same path before the first answers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"

namespace Lumo::Utils {

class FileUtil {
public:
    FileUtil() = delete;

    static bool WriteFile(const std::string& filePath, std::string_view content);
    static bool WriteFile(const std::string& filePath, std::span<const uint8_t> content);
    static bool WriteFileWithMD5(const std::string& filePath, std::string_view content);
    static bool WriteFileWithMD5(const std::string& filePath, std::span<const uint8_t> content);

    static Engine::Task<bool> WriteFileAsync(std::string filePath, std::string content);
    static Engine::Task<bool> WriteFileAsync(std::string filePath, std::vector<uint8_t> content);
    static Engine::Task<bool> WriteFileWithMD5Async(std::string filePath, std::string content);
    static Engine::Task<bool> WriteFileWithMD5Async(std::string filePath, std::vector<uint8_t> content);
};

} // namespace Lumo::Utils
