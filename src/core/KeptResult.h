#pragma once

namespace kelvane {

// A costly result that depends on a few settings alone (a filter's response,
// a weighting table), kept for the last settings it was made for: asked for
// again with equal settings, it is not made again. One per thread
// (thread_local), so displays drawn on different threads never share one.
template <typename Key, typename Value>
class KeptResult {
  public:
    // The value for `key`, made by make(value) when the key differs from the
    // last one (a NaN in the key never equals, so such a value is remade).
    template <typename Make>
    const Value& For(const Key& key, Make make) {
        if (!made_ || !(key == key_)) {
            make(value_);
            key_ = key;
            made_ = true;
        }
        return value_;
    }

  private:
    bool made_ = false;
    Key key_{};
    Value value_{};
};

}  // namespace kelvane
