#pragma once
// The kinds of item the garage sells. Cars are the only kind today; the catalogue refuses any
// other.

namespace vantor::garage {

enum class ItemType { Car = 0 };

}  // namespace vantor::garage
