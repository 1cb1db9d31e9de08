// Calls by method name. Each component class that is called by name (delayed calls, messages,
// tween callbacks, routines started by name) declares its callable methods once, in a table:
//
//   const MethodTable& GameManager::methods() const {
//       static const MethodTable table = MethodTable::Of<GameManager>("GameManager")
//           .Add("Call_LF", &GameManager::Call_LF)
//           .Add("FillImage", &GameManager::FillImage);     // void FillImage(float)
//       return table;
//   }
//
// A method takes no argument or one of bool, int, float, std::string, glm::vec2, glm::vec3,
// glm::vec4; it returns void or a Routine (which is then started on the component). Numbers
// convert among themselves; a vector or a string is taken only by a parameter of its own type.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Component;
class Routine;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Converts an argument for a parameter of type T; numbers convert among themselves.
// False when the argument is missing or of an unrelated kind.
template <class T>
bool ConvertMessageArg(const MessageArg& arg, T& out);

class MethodTable {
public:
    enum class Result { Called, NoMethod, BadArgument };
    using Thunk = std::function<Result(Component&, const MessageArg&)>;

    template <class C>
    static MethodTable Of(std::string className) {
        MethodTable t;
        t.className_ = std::move(className);
        return t;
    }

    template <class C, class R>
    MethodTable& Add(std::string name, R (C::*method)());
    template <class C, class R, class A>
    MethodTable& Add(std::string name, R (C::*method)(A));

    Result Call(Component& target, std::string_view name, const MessageArg& arg) const;
    bool Has(std::string_view name) const;
    const std::string& className() const { return className_; }

private:
    struct Entry {
        std::string name;
        Thunk thunk;
    };
    const Entry* Lookup(std::string_view name) const;

    std::string className_ = "Component";
    std::vector<Entry> entries_;
};

// Starts a routine on a component; defined with the component so this header stays light.
void StartRoutineOn(Component& owner, Routine routine, std::string name);

template <class T>
bool ConvertMessageArg(const MessageArg& arg, T& out) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, glm::vec2> ||
                  std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>) {
        if (auto* v = std::get_if<V>(&arg)) { out = *v; return true; }
        return false;
    } else {
        if (auto* v = std::get_if<bool>(&arg)) { out = static_cast<V>(*v); return true; }
        if (auto* v = std::get_if<int>(&arg)) { out = static_cast<V>(*v); return true; }
        if (auto* v = std::get_if<float>(&arg)) { out = static_cast<V>(*v); return true; }
        return false;
    }
}

template <class C, class R>
MethodTable& MethodTable::Add(std::string name, R (C::*method)()) {
    entries_.push_back({name, [method, name](Component& target, const MessageArg&) {
                            C& self = static_cast<C&>(target);
                            if constexpr (std::is_void_v<R>) {
                                (self.*method)();
                            } else {
                                StartRoutineOn(target, (self.*method)(), name);
                            }
                            return Result::Called;
                        }});
    return *this;
}

template <class C, class R, class A>
MethodTable& MethodTable::Add(std::string name, R (C::*method)(A)) {
    entries_.push_back({name, [method, name](Component& target, const MessageArg& arg) {
                            std::decay_t<A> value{};
                            if (!ConvertMessageArg(arg, value)) return Result::BadArgument;
                            C& self = static_cast<C&>(target);
                            if constexpr (std::is_void_v<R>) {
                                (self.*method)(value);
                            } else {
                                StartRoutineOn(target, (self.*method)(value), name);
                            }
                            return Result::Called;
                        }});
    return *this;
}

}  // namespace engine
