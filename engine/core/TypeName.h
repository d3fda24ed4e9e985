#pragma once
/// The simple (unqualified, undecorated) name of a C++ type: "Korvane::BulletHitEvent" -> "BulletHitEvent".
#include <string>
#include <typeinfo>

namespace Engine {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace Engine
