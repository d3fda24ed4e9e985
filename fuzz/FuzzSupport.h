#pragma once
/// Shared pieces of the fuzz targets: a quiet log, the game's components registered, the build's content
/// folder, a scratch folder of the process, and Fail() for a property that broke (libFuzzer keeps the input).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace Fuzz {

/// Once per process: log off (stderr and file), every component type registered.
void Init();
/// The content folder the build made (bin/assets).
const std::string& AssetsDir();
/// A folder of this process under the temporary folder, made on first use and removed at exit.
const std::string& ScratchDir();
/// Removes everything inside dir (the folder stays).
void Empty(const std::string& dir);
/// Writes bytes to dir/relative, making folders.
void WriteFile(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadFile(const std::string& path);
/// The input as JSON, nothing when it does not parse (comments refused, as the game's reader does).
std::optional<Engine::Json> ParseJson(const uint8_t* data, size_t size);
/// A property of the reader broke: says which on stderr and aborts, so libFuzzer saves the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace Fuzz
