/*
 * Holds either a value or an error message in one variant: index 0 is the value and index 1 is the
 * error text. Callers test it with has_value or operator bool before reading value() or error().
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zelno {

// Errors cross the bridge as message strings; nothing throws across the event loop.
template <typename T>
class Result {
 public:
  static Result ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result fail(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

  bool has_value() const { return value_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  const T& value() const { return std::get<0>(value_); }
  T& value() { return std::get<0>(value_); }
  const std::string& error() const { return std::get<1>(value_); }

 private:
  // Building through an index tag keeps ok and fail apart even when T is std::string, where the
  // two variant alternatives have the same type.
  template <std::size_t I, typename V>
  Result(std::in_place_index_t<I> tag, V&& v) : value_(tag, std::forward<V>(v)) {}
  // Reading value() on a failure, or error() on a success, throws std::bad_variant_access from
  // std::get.
  std::variant<T, std::string> value_;
};

// Empty payload for Result<Unit>, used by operations that either succeed or fail and return
// nothing.
struct Unit {};

}  // namespace zelno
