#pragma once
// One describe-your-values function serves both directions of the snapshot: it names each
// value once, and the archive either writes it into or reads it from a JSON object.
// Reading keeps the current value of a field the document lacks; a field of the wrong
// type throws SnapshotError, which marks the whole document unreadable.
//
// A saved game is outside input, so both directions hold every value to what the other
// can take back: numbers must be finite, whole numbers must fit their type, and a field
// given a range (field(name, value, lo, hi)) must lie inside it, a whole one (wholeField,
// flag) too and be whole. The writer throws too, so a value the reader would refuse never
// reaches the slot.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Canvas.h"

namespace rt {

class SnapshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most entries a list value (a vector) may hold in a snapshot.
inline constexpr std::size_t kMaxListLength = 64;

namespace archive_detail {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

inline std::string show(double v) {
  return nlohmann::json(v).dump();
}

// Checks a value before it is written.
template <class T>
void checkWritable(const std::string& name, const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) throw SnapshotError(name + " is not a finite number");
  } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    if constexpr (IsVector<T>::value)
      if (value.size() > kMaxListLength) throw SnapshotError(name + " has too many entries");
    for (const auto& v : value) checkWritable(name, v);
  }
}

// Reads one JSON value into T without ever converting out of T's range.
template <class T>
void read(const std::string& name, const nlohmann::json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw SnapshotError("bad value for " + name + ": not true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw SnapshotError("bad value for " + name + ": not a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) throw SnapshotError("bad value for " + name + ": not a finite number");
    out = static_cast<T>(v);
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number()) throw SnapshotError("bad value for " + name + ": not a number");
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw SnapshotError("bad value for " + name + ": too large");
      out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v < 0 && std::is_unsigned_v<T>) throw SnapshotError("bad value for " + name + ": negative");
      if constexpr (std::is_signed_v<T>)
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
          throw SnapshotError("bad value for " + name + ": out of range");
      if constexpr (std::is_unsigned_v<T>)
        if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
          throw SnapshotError("bad value for " + name + ": too large");
      out = static_cast<T>(v);
    } else {
      // A whole number written as a real (1e3): accepted when it is whole and fits.
      const double v = j.get<double>();
      if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
          v >= static_cast<double>(std::numeric_limits<T>::max()))
        throw SnapshotError("bad value for " + name + ": not a whole number in range");
      out = static_cast<T>(v);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw SnapshotError("bad value for " + name + ": not a text");
    out = j.get<std::string>();
  } else if constexpr (IsStdArray<T>::value) {
    if (!j.is_array() || j.size() != out.size())
      throw SnapshotError("bad value for " + name + ": not a list of " + std::to_string(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) read(name, j[i], out[i]);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw SnapshotError("bad value for " + name + ": not a list");
    if (j.size() > kMaxListLength) throw SnapshotError("bad value for " + name + ": too many entries");
    T values(j.size());
    for (std::size_t i = 0; i < values.size(); ++i) read(name, j[i], values[i]);
    out = std::move(values);
  } else {
    try {
      out = j.get<T>();
    } catch (const nlohmann::json::exception&) {
      throw SnapshotError("bad value for " + name);
    }
  }
}

template <class T>
void checkRange(const std::string& name, const T& value, double lo, double hi) {
  if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    for (const auto& v : value) checkRange(name, v, lo, hi);
  } else {
    const double v = static_cast<double>(value);
    if (!std::isfinite(v)) throw SnapshotError(name + " is not a finite number");
    if (!(v >= lo && v <= hi))
      throw SnapshotError(name + " is " + show(v) + ", outside " + show(lo) + " to " + show(hi));
  }
}

template <class T>
void checkWhole(const std::string& name, const T& value) {
  if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    for (const auto& v : value) checkWhole(name, v);
  } else {
    const double v = static_cast<double>(value);
    if (v != std::floor(v)) throw SnapshotError(name + " is " + show(v) + ", not a whole number");
  }
}

}  // namespace archive_detail

// What a number may hold: lo..hi, a whole number where asked, and, with orMinusOne, -1
// too, where it stands for "not yet".
struct Range {
  double lo = 0, hi = 0;
  bool whole = false;
  bool orMinusOne = false;
};

// Throws SnapshotError, naming the value and why, unless the value (each entry of a list)
// lies in the range. The one range check of every saved value.
template <class T>
void checkInRange(const std::string& name, const T& value, const Range& r) {
  if constexpr (archive_detail::IsStdArray<T>::value || archive_detail::IsVector<T>::value) {
    for (const auto& v : value) checkInRange(name, v, r);
  } else {
    const double v = static_cast<double>(value);
    if (r.orMinusOne && v == -1) return;
    archive_detail::checkRange(name, v, r.lo, r.hi);
    if (r.whole) archive_detail::checkWhole(name, v);
  }
}

class Archive {
 public:
  enum class Mode { Write, Read };
  Archive(nlohmann::json& doc, Mode mode) : doc_(doc), mode_(mode) {}
  bool writing() const { return mode_ == Mode::Write; }

  template <class T>
  void field(const char* name, T& value) {
    if (writing()) {
      archive_detail::checkWritable(name, value);
      doc_[name] = value;
      return;
    }
    if (!doc_.is_object()) throw SnapshotError(std::string("no values where ") + name + " was expected");
    auto it = doc_.find(name);
    if (it == doc_.end()) return;
    T read = value;
    archive_detail::read(name, *it, read);
    value = std::move(read);
  }

  // A number (or a list of numbers) that must lie in its range, in both directions.
  template <class T>
  void field(const char* name, T& value, const Range& range) {
    if (writing()) checkInRange(name, value, range);
    T read = value;
    field(name, read);
    checkInRange(name, read, range);
    value = std::move(read);
  }
  // One that must lie within lo..hi.
  template <class T>
  void field(const char* name, T& value, double lo, double hi) {
    field(name, value, Range{lo, hi});
  }
  // A whole number (or a list of them) within lo..hi.
  template <class T>
  void wholeField(const char* name, T& value, double lo, double hi) {
    field(name, value, Range{lo, hi, true});
  }
  // A number that is only ever 0 or 1.
  template <class T>
  void flag(const char* name, T& value) {
    wholeField(name, value, 0, 1);
  }

  void field(const char* name, Color& c) {
    std::array<int, 3> v{c.r, c.g, c.b};
    field(name, v, 0, 255);
    c = Color{v[0], v[1], v[2]};
  }

  // A table indexed from `first`; entries are keyed by index so sparse tables stay readable.
  // Reading takes the entries first..last only.
  template <class T, std::size_t N>
  void table(const char* name, std::array<T, N>& values, std::size_t first, std::size_t last) {
    if (writing()) {
      // Several ranges of one table may be written under one name.
      auto& obj = doc_[name];
      if (!obj.is_object()) obj = nlohmann::json::object();
      for (std::size_t i = first; i <= last && i < N; ++i) {
        const std::string key = std::string(name) + "[" + std::to_string(i) + "]";
        archive_detail::checkWritable(key, values[i]);
        obj[std::to_string(i)] = values[i];
      }
      return;
    }
    if (!doc_.is_object()) throw SnapshotError(std::string("no values where ") + name + " was expected");
    auto it = doc_.find(name);
    if (it == doc_.end()) return;
    if (!it->is_object()) throw SnapshotError(std::string("bad table ") + name);
    for (std::size_t i = first; i <= last && i < N; ++i) {
      auto entry = it->find(std::to_string(i));
      if (entry == it->end()) continue;
      T read = values[i];
      archive_detail::read(std::string(name) + "[" + std::to_string(i) + "]", *entry, read);
      values[i] = std::move(read);
    }
  }

  // A table whose entries first..last must each lie in its range, in both directions.
  template <class T, std::size_t N>
  void table(const char* name, std::array<T, N>& values, std::size_t first, std::size_t last, const Range& range) {
    const auto key = [name](std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
    if (writing())
      for (std::size_t i = first; i <= last && i < N; ++i) checkInRange(key(i), values[i], range);
    table(name, values, first, last);
    if (!writing())
      for (std::size_t i = first; i <= last && i < N; ++i) checkInRange(key(i), values[i], range);
  }

  nlohmann::json& doc() { return doc_; }

 private:
  nlohmann::json& doc_;
  Mode mode_;
};

}  // namespace rt
