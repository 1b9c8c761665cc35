#pragma once
// Reading a drawing back pixel by pixel.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// Runs `draw` on a memory device context holding a fresh 32-bit surface of the size, and gives
// the surface's pixels as 0x00RRGGBB, top row first (none for an empty size). Throws
// std::runtime_error when the surface cannot be made.
std::vector<std::uint32_t> drawnPixels(int width, int height, const std::function<void(HDC)>& draw);
