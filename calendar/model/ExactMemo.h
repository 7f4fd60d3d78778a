#pragma once
// A tiny memo for pure functions: remembers the last N results by a key that is
// compared bit for bit, so a result is reused only for exactly the same inputs and
// never goes stale. Keys are plain structs of integers (floating-point inputs go in
// as their bit patterns: -0.0 and 0.0, or two NaNs, stay distinct).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace VelCal {

/// Bit pattern of a double or float, for memo keys.
inline std::uint64_t KeyBits(double v) { return std::bit_cast<std::uint64_t>(v); }
inline std::uint32_t KeyBits(float v) { return std::bit_cast<std::uint32_t>(v); }

template <class Key, class Value, std::size_t N>
class TExactMemo {
public:
  /// The remembered value for Key, or Compute() remembered in place of the oldest
  /// entry. An exception from Compute leaves the memo as it was.
  template <class F>
  const Value& Get(const Key& K, F&& Compute) {
    for (const Slot& s : m_slots)
      if (s.Used && s.K == K) return s.V;
    Value v = Compute();
    Slot& s = m_slots[m_next];
    m_next = (m_next + 1) % N;
    s.K = K;
    s.V = v;
    s.Used = true;
    return s.V;
  }
  void Clear() { m_slots = {}; }

private:
  struct Slot {
    Key K{};
    Value V{};
    bool Used = false;
  };
  std::array<Slot, N> m_slots{};
  std::size_t m_next = 0;
};

}  // namespace VelCal
