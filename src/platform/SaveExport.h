#pragma once
// The portable text of a save: what `crumbeak --export` writes and every importer reads,
// the window's and the web page's alike (docs/saves.md gives the format line by line).
// A line naming the game and the format's version, when and where the save was made, the
// save itself in base64 lines, its size and CRC-32, and an end line, so that a text cut
// off, re-typed or damaged on its way is refused rather than half-read. Only the wrapper is
// read here: the save inside is checked as the slot is, by whoever imports it.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kExportFormat = 1;
// The longest text read: a save of the slot's limit in base64, with room to spare.
inline constexpr std::size_t kMaxExportBytes = 2000000;

struct ExportedSave {
  std::string save;      // the save document, byte for byte as the slot holds it
  std::string saved;     // when it was made, "YYYY-MM-DDTHH:MM:SSZ" (UTC)
  std::string platform;  // what made it: "desktop", "web", "simulator", ...
};

// The text of an export, lines ending in "\n".
std::string writeExport(const ExportedSave& e);
// The save an export's text holds. Throws rt::SnapshotError with the reason (cut off,
// damaged, from a newer format, ...) when the text is not a whole export this version reads.
ExportedSave readExport(std::string_view text);
// Whether the text has an export's first line anywhere, so it is read as an export (and
// refused as one) rather than as a save document.
bool looksExported(std::string_view text);

// The times an export carries: "2026-01-15T12:00:00Z".
std::string utcStamp(std::time_t t);
// The time a stamp names; a fraction of a second is allowed and dropped. Nothing when it is
// not one.
std::optional<std::time_t> readUtcStamp(std::string_view stamp);

// CRC-32 as zlib and PNG compute it (polynomial 0xEDB88320, reflected, inverted).
std::uint32_t crc32(std::string_view bytes);

}  // namespace platform
