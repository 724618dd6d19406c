#pragma once
// A value or an error message: how file and format operations report back.
#include <string>
#include <utility>
#include <variant>

namespace tamsorix {

// What went wrong, with a code a caller can branch on (the message is what
// the user would be shown).
struct Error {
  enum class Code {
    Failed,
    CannotOpen,
    CannotCreate,
    WriteFailed,
    TooLarge,
    Truncated,
    BadFormat,
    NameTooLong,
    CannotStart
  };
  Code code = Code::Failed;
  std::string message;
  // Where `message` is the behaviour's own text that names neither the file
  // nor the cause: both, for the command line to add ("FILE: reason").
  std::string reason;
};

inline Error MakeError(Error::Code code, std::string message, std::string reason = {}) {
  return Error{code, std::move(message), std::move(reason)};
}

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : ok_(false), error_(std::move(error)) {}
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Error& error() const { return error_; }
  // A success with something the user should still hear (a backup that
  // could not be kept): empty when there is nothing.
  const std::string& notice() const { return notice_; }
  static Result Noticed(std::string notice) {
    Result r;
    r.notice_ = std::move(notice);
    return r;
  }

 private:
  bool ok_ = true;
  Error error_;
  std::string notice_;
};

}  // namespace tamsorix
