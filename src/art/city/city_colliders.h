#pragma once
// The city's colliders: one box for each solid of the layout, static, named after what it is.

namespace eng {
class Object;
}

namespace art {

struct CityLayout;

void BuildCityColliders(eng::Object& root, const CityLayout& layout);

}  // namespace art
