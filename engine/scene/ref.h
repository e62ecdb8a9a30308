#pragma once
/// `Ref<T>`: a handle to a scene object or component that reads as empty once its
/// target is destroyed. Scene things are never referred to by raw pointers across frames.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

namespace detail {
/// Shared between a scene thing and the handles to it; freed by the last holder.
/// The game runs on one thread, so the count is a plain integer.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
};
inline void retain(LifeToken* t) {
    if (t) ++t->refs;
}
inline void release(LifeToken* t) {
    if (t && --t->refs == 0) delete t;
}
}  // namespace detail

/// Base of everything a `Ref` can point at (objects and components).
class Tracked {
  public:
    Tracked() : token_(new detail::LifeToken) {}
    virtual ~Tracked() {
        token_->alive = false;
        detail::release(token_);
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    detail::LifeToken* lifeToken() const { return token_; }
    /// False from the moment destruction takes effect.
    bool alive() const { return token_->alive; }

  protected:
    void markDead() { token_->alive = false; }

  private:
    detail::LifeToken* token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(T& p) { reset(&p); }
    Ref(const Ref& o) : ptr_(o.ptr_), tok_(o.tok_) { detail::retain(tok_); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), tok_(o.tok_) { o.ptr_ = nullptr, o.tok_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        reset(o.get());
    }
    ~Ref() { detail::release(tok_); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            detail::retain(o.tok_);
            detail::release(tok_);
            ptr_ = o.ptr_;
            tok_ = o.tok_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            detail::release(tok_);
            ptr_ = o.ptr_, tok_ = o.tok_;
            o.ptr_ = nullptr, o.tok_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    /// The target, or nullptr when it was never set or has been destroyed.
    T* get() const { return tok_ && tok_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* p) {
        detail::LifeToken* t = p ? static_cast<const Tracked*>(p)->lifeToken() : nullptr;
        detail::retain(t);
        detail::release(tok_);
        ptr_ = p;
        tok_ = t;
    }

  private:
    T* ptr_ = nullptr;
    detail::LifeToken* tok_ = nullptr;
};

}  // namespace eng
