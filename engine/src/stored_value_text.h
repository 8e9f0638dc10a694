// The one text form of stored values, shared by the memory and SQLite stores so both list and
// convert values alike.
#pragma once

#include <string>
#include <string_view>

#include "engine/key_value_store.h"

namespace engine::store_text {

std::string fromInt(int v);
std::string fromBool(bool v);
// Shortest text that reads back as the same float ("0.7", not "0.699999988").
std::string fromFloat(float v);

// Reading a value as a type other than the one written converts between the numeric types
// (bool is 1 or 0); text that is not a number reads as zero.
int toInt(ValueType type, std::string_view text);
bool toBool(ValueType type, std::string_view text);
float toFloat(ValueType type, std::string_view text);

}  // namespace engine::store_text
