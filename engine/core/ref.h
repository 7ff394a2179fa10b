#pragma once
// Safe references to engine objects. An object can be destroyed while others still point at it; a
// Ref then reads as none (null) instead of dangling. Every GameObject and Component carries a life
// token that is cleared when it is destroyed; a Ref holds the pointer and a share of the token.

#include <memory>

namespace eng {

struct LifeToken {
  bool alive = true;
};

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { token_->alive = false; }

  bool alive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }
  void markDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.token() : nullptr) {}

  void reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? p->lifeToken() : nullptr;
  }
  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
