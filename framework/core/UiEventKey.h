#pragma once
/// UiEventKey<P>: a UI event's name together with the payload type it carries, so that the code posting the
/// event and the handlers reading it go through one entry and cannot disagree on either. The game lists its
/// events as constants of this type in one catalogue; the framework knows none of them.
///
///   inline constexpr UiEventKey<int32_t> ScoreChanged{"score.changed"};
///   ScoreChanged.Raise(score);                                // post on the current centre
///   if (const int32_t* score = ScoreChanged.Read(args)) ...   // nullptr for a payload of another kind
///
/// P is NoPayload for an event without payload, a value kind (int32_t, UiIntPair, UiIntFlag, UiIntList), or a
/// record type, posted by pointer or shared_ptr and read back as a pointer to the record.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/event/UiEventArgs.h"

namespace Korvane::UIFrameWork {

/// The payload type of an event that carries nothing.
struct NoPayload {};

template <class P>
class UiEventKey {
public:
    using Payload = P;
    static constexpr bool HasPayload = !std::is_same_v<P, NoPayload>;
    static constexpr bool IsRecord = HasPayload && !UiEventArgs::IsValueKind<P>;

    constexpr explicit UiEventKey(const char* eventName) : name(eventName) {}

    constexpr const char* Name() const { return name; }
    std::string Str() const { return name; }
    operator std::string() const { return name; }  // NOLINT: reads as a name wherever one is asked for
    constexpr bool operator==(std::string_view other) const { return std::string_view(name) == other; }

    /// The payload to post: nothing, the value, or the record (pointed at, not owned; see UiRecordRef).
    UiEventArgs Args() const
        requires(!HasPayload)
    {
        return {};
    }
    UiEventArgs Args(P value) const
        requires(HasPayload && !IsRecord)
    {
        return UiEventArgs(std::move(value));
    }
    UiEventArgs Args(P* record) const
        requires IsRecord
    {
        return UiEventArgs::Record(record);
    }
    UiEventArgs Args(std::shared_ptr<P> record) const
        requires IsRecord
    {
        return UiEventArgs::Record(std::move(record));
    }

    /// Posts the event on the current event centre; false when there is none yet (see RaiseUiEvent).
    template <class... A>
    bool Raise(A&&... payload) const {
        return UIComponentProvider::RaiseUiEvent(name, Args(std::forward<A>(payload)...));
    }
    /// Posts the event on the given centre (a test's own, or one the caller already holds).
    template <class... A>
    void RaiseOn(IViewEventCenter& center, A&&... payload) const {
        center.TriggerUiEvent(name, Args(std::forward<A>(payload)...));
    }

    /// The payload as this event's type, or nullptr when it holds something else or nothing. Value kinds
    /// come back read-only, a record as the record itself.
    auto Read(const UiEventArgs& args) const
        requires HasPayload
    {
        return args.TryGet<P>();
    }

private:
    const char* name;
};

}  // namespace Korvane::UIFrameWork
