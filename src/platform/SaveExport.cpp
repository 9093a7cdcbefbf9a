/*
 * Turns a save into lines of text that survive being pasted, and back. writeExport puts out the
 * header, the fields, the base64 body, then the size and checksum of the raw bytes. readExport
 * takes the same parts in that order and decodes the body only after the end line, then compares
 * size and checksum. What does not fit goes through refuse() as rt::SnapshotError. looksExported
 * and readExport share headerVersion, so both agree on what a first line is.
 */
#include "platform/SaveExport.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "runtime/Archive.h"
#include "runtime/ReadNumber.h"
#include "runtime/Services.h"

namespace platform {
namespace {

constexpr std::string_view kHead = "Crumbeak save";
constexpr std::string_view kEnd = "end of Crumbeak save";
constexpr std::size_t kLineWidth = 76;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void refuse(const std::string& why) {
  throw rt::SnapshotError(why);
}

// "\r" counts as space, so that after splitting at "\n" a line ended by CR LF reads the same as
// one ended by LF.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Takes "=" at any place; where padding may stand is checked by fromBase64 on the joined body, as
// one line alone does not show it.
bool isBase64(std::string_view line) {
  for (char c : line)
    if (kAlphabet.find(c) == std::string_view::npos && c != '=') return false;
  return !line.empty();
}

bool isName(std::string_view s, std::size_t longest) {
  if (s.empty() || s.size() > longest) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::string toBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    // Missing bytes count as zero bits, and n bytes give n + 1 characters before the padding. The
    // single byte "M" (0x4D) makes v 0x4D0000, whose top two six-bit values 19 and 16 are "T" and
    // "Q": "TQ==".
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Strict: whole groups of four, "=" only as the last one or two characters.
std::optional<std::string> fromBase64(std::string_view chars) {
  if (chars.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(chars.size() / 4 * 3);
  for (std::size_t i = 0; i < chars.size(); i += 4) {
    std::uint32_t v = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = chars[i + k];
      if (c == '=') {
        // Padding may stand only in the last group and not in its first two places, since one byte
        // already needs two characters.
        if (i + 4 != chars.size() || k < 2) return std::nullopt;
        ++padding;
        // Shifting for padding as well keeps the bytes at the same places in v for the extraction
        // below.
        v <<= 6;
        continue;
      }
      if (padding) return std::nullopt;  // a character after "="
      // Relies on the caller having passed each line through isBase64: find() on a character
      // outside the alphabet would give npos, not a six-bit value.
      v = v << 6 | static_cast<std::uint32_t>(kAlphabet.find(c));
    }
    // "TQ==" has a padding of 2, so one byte comes out: 0x4D0000 >> 16 is 0x4D, "M".
    for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xff);
  }
  return out;
}

// The version a first line names: "Crumbeak save 1" names 1; nothing when the line is no
// first line (a message the text was pasted in may hold other lines).
std::optional<std::uint64_t> headerVersion(std::string_view line) {
  // The length test leaves room for the space and at least one character after it, so the index
  // and the substr below stay in range.
  if (!line.starts_with(kHead) || line.size() < kHead.size() + 2 || line[kHead.size()] != ' ') return std::nullopt;
  return rt::readWholeNumber(line.substr(kHead.size() + 1), 0, 999999999);
}

// Cuts the quoted line at 40 characters, so that a long line of pasted text does not swamp the
// message.
std::string shown(std::string_view line) {
  return "\"" + std::string(line.substr(0, 40)) + (line.size() > 40 ? "...\"" : "\"");
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  // Built once, at the first call; the language makes that initialisation of a static happen once
  // even with several threads. Each entry holds the outcome of eight single-bit steps for one byte
  // value.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  // One lookup stands for eight bit steps: the low byte of c, mixed with b, picks the entry. Empty
  // input leaves c as it began, and the final inversion gives 0.
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string utcStamp(std::time_t t) {
  std::tm tm{};
  char buf[32];
  if (!::gmtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm) == 0) return {};
  return buf;
}

std::optional<std::time_t> readUtcStamp(std::string_view s) {
  // YYYY-MM-DDTHH:MM:SS, an optional fraction, Z.
  if (s.size() < 20 || s.back() != 'Z') return std::nullopt;
  auto part = [&](std::size_t at, std::size_t width) { return rt::readWholeNumber(s.substr(at, width), 0, 9999); };
  if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
  const auto year = part(0, 4), month = part(5, 2), day = part(8, 2), hour = part(11, 2), minute = part(14, 2),
             second = part(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (s.size() > 20) {
    const std::string_view fraction = s.substr(19, s.size() - 20);
    // The fraction includes its dot, so 2 to 10 characters means one to nine digits. For a stamp
    // ending in ":00.5Z" it is ".5".
    if (fraction.size() < 2 || fraction.size() > 10 || fraction[0] != '.' ||
        !rt::readWholeNumber(fraction.substr(1), 0))
      return std::nullopt;
  }
  // Checked here because timegm does not refuse such values but carries them over: 30 February
  // would become a day in March. A leap second, 60, is refused.
  if (!rt::isCalendarDay(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)) || *hour > 23 ||
      *minute > 59 || *second > 59)
    return std::nullopt;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2026-01 is stored as 126 and 0.
  tm.tm_year = static_cast<int>(*year) - 1900;
  tm.tm_mon = static_cast<int>(*month) - 1;
  tm.tm_mday = static_cast<int>(*day);
  tm.tm_hour = static_cast<int>(*hour);
  tm.tm_min = static_cast<int>(*minute);
  tm.tm_sec = static_cast<int>(*second);
  return ::timegm(&tm);
}

std::string writeExport(const ExportedSave& e) {
  std::string text = std::string(kHead) + " " + std::to_string(kExportFormat) + "\n";
  text += "saved: " + e.saved + "\n";
  text += "platform: " + e.platform + "\n";
  const std::string body = toBase64(e.save);
  // 76 characters are 19 whole groups of four, or 57 bytes of the save; the last line may be
  // shorter.
  for (std::size_t i = 0; i < body.size(); i += kLineWidth) text += body.substr(i, kLineWidth) + "\n";
  char sum[16];
  // Padded with zeros because readExport insists on eight digits. The sum covers the save's bytes
  // rather than the text, so different line breaks do not change it.
  std::snprintf(sum, sizeof sum, "%08x", crc32(e.save));
  text += "bytes: " + std::to_string(e.save.size()) + "\n";
  text += std::string("crc32: ") + sum + "\n";
  text += std::string(kEnd) + "\n";
  return text;
}

bool looksExported(std::string_view text) {
  for (std::size_t from = 0; from < text.size();) {
    // A last line without "\n" ends at the end of the text; from then passes the size and stops
    // the loop.
    const std::size_t to = std::min(text.find('\n', from), text.size());
    if (headerVersion(trimmed(text.substr(from, to - from)))) return true;
    from = to + 1;
  }
  return false;
}

// Each line is judged by the part reached so far, and parts only move forward: Before, Fields,
// Save, Bytes, Sum, Ended. A line its part has no place for falls through to the refusal at the
// loop's end. Text after the end line is not looked at.
ExportedSave readExport(std::string_view text) {
  if (text.size() > kMaxExportBytes)
    refuse(std::to_string(text.size()) + " bytes, more than any export (" + std::to_string(kMaxExportBytes) + ")");
  // What the text has been read as so far.
  enum class Part { Before, Fields, Save, Bytes, Sum, Ended } part = Part::Before;
  ExportedSave e;
  bool saved = false, platform = false;
  std::string body;
  std::uint64_t bytes = 0;
  std::uint32_t sum = 0;
  std::size_t number = 0;
  for (std::size_t from = 0; from < text.size() && part != Part::Ended;) {
    const std::size_t to = std::min(text.find('\n', from), text.size());
    const std::string_view line = trimmed(text.substr(from, to - from));
    from = to + 1;
    // Counts blank lines and those before the header too, so the number in a message matches the
    // text as it was pasted.
    ++number;
    const std::string where = "line " + std::to_string(number) + ", " + shown(line) + ": ";
    if (part == Part::Before) {
      // What comes before the first line (a message the text was pasted with) is no part of it.
      const auto format = headerVersion(line);
      if (!format) continue;
      if (*format == 0) refuse(where + "format 0 is no format of an export");
      if (*format > static_cast<std::uint64_t>(kExportFormat))
        refuse("exported by a newer version of the game (format " + std::to_string(*format) + "; this one reads " +
               std::to_string(kExportFormat) + ")");
      part = Part::Fields;
      continue;
    }
    if (line.empty()) continue;
    if (line == kEnd) {
      if (part != Part::Sum) refuse(where + "the end line comes before the save's size and checksum");
      part = Part::Ended;
      continue;
    }
    const std::size_t colon = line.find(':');
    // A field needs a colon and a space, neither of which is in the base64 alphabet, so a line of
    // the save cannot be taken for a field.
    const bool field = colon != std::string_view::npos && colon + 1 < line.size() && line[colon + 1] == ' ';
    const std::string_view name = field ? line.substr(0, colon) : std::string_view();
    const std::string_view value = field ? trimmed(line.substr(colon + 1)) : std::string_view();
    if (part == Part::Fields && field) {
      if (!isName(name, 32)) refuse(where + "not a field of an export");
      if (name == "saved") {
        if (saved) refuse(where + "a second \"saved\"");
        if (!readUtcStamp(value)) refuse(where + "not a time as YYYY-MM-DDTHH:MM:SSZ");
        e.saved = value;
        saved = true;
      } else if (name == "platform") {
        if (platform) refuse(where + "a second \"platform\"");
        if (!isName(value, 32)) refuse(where + "not a platform's name (a-z, 0-9 and -, at most 32)");
        e.platform = value;
        platform = true;
      } else if (name == "bytes") {
        // "bytes" follows the body, so meeting it while still among the fields means that no
        // base64 line came before it.
        refuse(where + "the save itself is missing");
      }
      // A field this version does not know is a later version's addition: passed over.
      continue;
    }
    // The first base64 line closes the fields: from then on only more base64 or "bytes" is
    // accepted.
    if ((part == Part::Fields || part == Part::Save) && !field && isBase64(line)) {
      if (body.size() + line.size() > kMaxExportBytes) refuse("the save is larger than any save");
      body += line;
      part = Part::Save;
      continue;
    }
    if (part == Part::Save && name == "bytes") {
      const auto n = rt::readWholeNumber(value, 1, rt::kMaxSlotBytes);
      if (!n) refuse(where + "not a save's size, 1 to " + std::to_string(rt::kMaxSlotBytes) + " bytes");
      bytes = *n;
      part = Part::Bytes;
      continue;
    }
    if (part == Part::Bytes && name == "crc32") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), sum, 16);
      // The length is tested first, so value[0] is not read from an empty value. Eight hexadecimal
      // digits fill exactly 32 bits, so the number cannot overflow sum.
      if (value.size() != 8 || value[0] == '-' || value[0] == '+' || error != std::errc() ||
          end != value.data() + value.size())
        refuse(where + "not a CRC-32 of eight hexadecimal digits");
      part = Part::Sum;
      continue;
    }
    refuse(where + (part == Part::Fields || part == Part::Save ? "neither a field nor a line of the save"
                    : part == Part::Bytes                      ? "expected the save's \"crc32\""
                                          : "expected the end line \"" + std::string(kEnd) + "\""));
  }
  if (part == Part::Before) refuse("no Crumbeak save in the text: its first line \"Crumbeak save 1\" is missing");
  // Tested before the missing fields, so that a text cut short is reported as cut.
  if (part != Part::Ended)
    refuse("the text stops before its end line \"" + std::string(kEnd) + "\": it was cut off (copy it whole)");
  if (!saved) refuse("the export says not when it was saved (no \"saved\" line)");
  if (!platform) refuse("the export says not where it was saved (no \"platform\" line)");
  auto save = fromBase64(body);
  if (!save) refuse("the save's lines are not whole base64: the text was cut or changed");
  // The size is compared before the checksum because it can say how much is missing; the checksum
  // then catches changes that keep the length.
  if (save->size() != bytes)
    refuse("the save has " + std::to_string(save->size()) + " bytes where the export says " + std::to_string(bytes) +
           ": the text was cut or changed");
  if (crc32(*save) != sum) refuse("the save's checksum does not match: the text was changed or damaged");
  e.save = std::move(*save);
  return e;
}

}  // namespace platform
