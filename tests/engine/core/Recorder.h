/*
 * Each hook override adds its entry to the journal first and then, for Awake, Update and
 * OnDestroy, runs the callback if a test has set one. A callback therefore finds its own hook
 * already recorded.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, so tests can compare orders.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Testing {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    explicit Recorder(Journal* j = nullptr, std::string l = "") : journal(j), label(std::move(l)) {}
    void SetJournal(Journal* j, std::string l) { journal = j; label = std::move(l); }

    std::function<void(Recorder&)> onAwake, onUpdate, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; Note("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(*this); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // With the label "c" the entry reads "c.OnDisable", without one just "OnDisable". A null
    // journal records nothing.
    void Note(const char* hook) {
        if (journal) journal->push_back((label.empty() ? "" : label + ".") + hook);
    }
    // Not owned. It must outlive the component, whose last hooks still write to it.
    Journal* journal;
    std::string label;
};

}  // namespace Testing
