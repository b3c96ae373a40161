// The way the figure faces: the digit of the numeric keypad's arrow (2 down, 4 left, 6 right,
// 8 up), which is also the number of the figure's sprite set and what the trace writes.
#pragma once

enum class Facing : int { None = 0, Down = 2, Left = 4, Right = 6, Up = 8 };

// The four ways, in the order a tick tries them.
inline constexpr Facing kFacings[] = {Facing::Left, Facing::Right, Facing::Up, Facing::Down};

// The keypad digit of a facing (0 for none).
constexpr int number(Facing facing) { return static_cast<int>(facing); }
