#pragma once
// One describe-your-values function serves both directions of the snapshot: it names each
// value once, and the archive either writes it into or reads it from a JSON object.
// Reading keeps the current value of a field the document lacks; a field of the wrong
// type throws SnapshotError, which marks the whole document unreadable.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "runtime/Canvas.h"

namespace rt {

class SnapshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Archive {
 public:
  enum class Mode { Write, Read };
  Archive(nlohmann::json& doc, Mode mode) : doc_(doc), mode_(mode) {}
  bool writing() const { return mode_ == Mode::Write; }

  template <class T>
  void field(const char* name, T& value) {
    if (writing()) {
      doc_[name] = value;
      return;
    }
    auto it = doc_.find(name);
    if (it == doc_.end()) return;
    try {
      value = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      throw SnapshotError(std::string("bad value for ") + name);
    }
  }

  void field(const char* name, Color& c) {
    std::array<int, 3> v{c.r, c.g, c.b};
    field(name, v);
    c = Color{v[0], v[1], v[2]};
  }

  // A table indexed from `first`; entries are keyed by index so sparse tables stay readable.
  template <class T, std::size_t N>
  void table(const char* name, std::array<T, N>& values, std::size_t first, std::size_t last) {
    if (writing()) {
      // Several ranges of one table may be written under one name.
      auto& obj = doc_[name];
      if (!obj.is_object()) obj = nlohmann::json::object();
      for (std::size_t i = first; i <= last && i < N; ++i) obj[std::to_string(i)] = values[i];
      return;
    }
    auto it = doc_.find(name);
    if (it == doc_.end()) return;
    if (!it->is_object()) throw SnapshotError(std::string("bad table ") + name);
    for (auto& [key, v] : it->items()) {
      std::size_t i = 0;
      try {
        i = std::stoul(key);
      } catch (const std::exception&) {
        throw SnapshotError(std::string("bad index in ") + name);
      }
      if (i >= N) throw SnapshotError(std::string("index out of range in ") + name);
      try {
        values[i] = v.template get<T>();
      } catch (const nlohmann::json::exception&) {
        throw SnapshotError(std::string("bad value in ") + name);
      }
    }
  }

  nlohmann::json& doc() { return doc_; }

 private:
  nlohmann::json& doc_;
  Mode mode_;
};

}  // namespace rt
