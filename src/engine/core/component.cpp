/*
 * Carries a component's calls by name: immediate ones through its method table, delayed ones in a
 * list the engine holds for all components, and routines in the component's own slots. Cancelling
 * and stopping only set flags; the engine removes flagged entries later, so a list is not shrunk
 * while something walks it. Launch runs a routine's first step at once and registers the component
 * with the engine, which runs the later steps. The delayed calls and launches go through
 * Engine::instance, so an engine must exist.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Component::~Component() = default;

// Built on first use and shared by the classes that do not override this.
const MethodTable& Component::methods() const {
    static const MethodTable none = MethodTable::Of<Component>("Component");
    return none;
}

// The flag changes before the engine is told, because Activate reads it. On an inactive object
// only the flag changes, and OnEnable follows when the object becomes active.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) Engine::instance->Activate(this);
    else Engine::instance->Deactivate(this);
}

bool Component::CallByName(std::string_view method, const MessageArg& arg) {
    const MethodTable& table = methods();
    switch (table.Call(*this, method, arg)) {
        case MethodTable::Result::Called: return true;
        case MethodTable::Result::NoMethod:
            Debug::LogError("Trying to call method " + table.className() + "." + std::string(method) +
                            ", which does not exist (on '" + name() + "')");
            return false;
        case MethodTable::Result::BadArgument:
            Debug::LogError("Method " + table.className() + "." + std::string(method) +
                            " cannot take the argument it was given (on '" + name() + "')");
            return false;
    }
    return false;
}

// [SECTION] delayed calls

void Component::Invoke(std::string_view method, float delay) {
    Engine& e = *Engine::instance;
    // A negative delay counts as zero, and the repeat rate of -1 marks a call that fires once.
    // callOrder_ makes calls due at the same moment run in the order they were asked for. The name
    // is looked up only when the call fires, so a wrong one is reported then.
    e.delayedCalls_.push_back({this, std::string(method), Time::time + std::max(delay, 0.0f), -1.0f, e.callOrder_++, false});
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    // The negated comparison refuses NaN as well as rates that are too small.
    if (!(repeatRate > 0.00001f)) {
        Debug::LogError("InvokeRepeating " + std::string(method) + ": the repeat rate must be above 0.00001 s");
        return;
    }
    Engine& e = *Engine::instance;
    e.delayedCalls_.push_back({this, std::string(method), Time::time + std::max(delay, 0.0f), repeatRate, e.callOrder_++, false});
}

void Component::CancelInvoke() {
    for (auto& call : Engine::instance->delayedCalls_) {
        if (call.target == this) call.cancelled = true;
    }
}

void Component::CancelInvoke(std::string_view method) {
    for (auto& call : Engine::instance->delayedCalls_) {
        if (call.target == this && call.method == method) call.cancelled = true;
    }
}

bool Component::IsInvoking() const {
    const auto& calls = Engine::instance->delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.target == this && !c.cancelled; });
}

bool Component::IsInvoking(std::string_view method) const {
    const auto& calls = Engine::instance->delayedCalls_;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const auto& c) { return c.target == this && !c.cancelled && c.method == method; });
}

// [SECTION] routines

void StartRoutineOn(Component& owner, Routine routine, std::string name) { owner.Launch(std::move(routine), std::move(name)); }

RoutineHandle Component::Launch(Routine routine, std::string name) {
    // Zero stands for nothing launched. Clearing it first keeps a refused launch from leaving an
    // earlier id for the by-name StartCoroutine to pick up.
    lastLaunchedId_ = 0;
    if (!isActiveAndEnabled()) {
        Debug::LogError("Coroutine " + (name.empty() ? std::string("(unnamed)") : name) + " couldn't be started because '" +
                        gameObject_->name + "' is inactive or its component is disabled");
        return {};
    }
    if (!routine.valid()) return {};
    Engine& e = *Engine::instance;
    unsigned id = e.nextRoutineId_++;
    routines_.push_back({id, std::move(name), std::move(routine), false});
    // The flag keeps a component on routineOwners_ at most once; RunRoutines clears it when no
    // slots are left.
    if (!hasRoutineWork_) {
        hasRoutineWork_ = true;
        e.routineOwners_.push_back(this);
    }
    // The first step runs now, as far as the first wait.
    size_t index = routines_.size() - 1;
    bool finished = routines_[index].routine.Advance(true);
    // The routine may have started others (the vector moved); find it again by id.
    for (auto& slot : routines_) {
        // A routine may stop itself during its first step without finishing, so a flag set
        // meanwhile is kept.
        if (slot.id == id) slot.stopped = slot.stopped || finished;
    }
    // Set after the first step, since a routine launched inside that step has left its own id
    // here.
    lastLaunchedId_ = id;
    return RoutineHandle{id};
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Launch(std::move(routine), {}); }

RoutineHandle Component::StartCoroutine(std::string_view method, const MessageArg& arg) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("Coroutine " + std::string(method) + " couldn't be started because '" + gameObject_->name +
                        "' is inactive or its component is disabled");
        return {};
    }
    // CallByName returns only a bool, so the id of the routine the method launches comes back
    // through this field. A method that launches nothing yields a handle with id 0.
    lastLaunchedId_ = 0;
    if (!CallByName(method, arg)) return {};
    return RoutineHandle{lastLaunchedId_};
}

void Component::StopCoroutine(RoutineHandle handle) {
    for (auto& slot : routines_) {
        if (slot.id == handle.id) slot.stopped = true;
    }
}

void Component::StopCoroutine(std::string_view method) {
    for (auto& slot : routines_) {
        if (slot.name == method) slot.stopped = true;
    }
}

void Component::StopAllCoroutines() {
    for (auto& slot : routines_) slot.stopped = true;
}

int Component::runningRoutines() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s.stopped; }));
}

// [SECTION] method tables

const MethodTable::Entry* MethodTable::Lookup(std::string_view name) const {
    // If a name is listed twice, the earlier entry wins.
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool MethodTable::Has(std::string_view name) const { return Lookup(name) != nullptr; }

MethodTable::Result MethodTable::Call(Component& target, std::string_view name, const MessageArg& arg) const {
    const Entry* e = Lookup(name);
    if (!e) return Result::NoMethod;
    return e->thunk(target, arg);
}

}  // namespace engine
