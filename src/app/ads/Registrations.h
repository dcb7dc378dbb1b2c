#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

/// Who registered a handler: the owner a removal names. Each registering behaviour takes one.
using RegistrationOwner = std::uint64_t;
RegistrationOwner newRegistrationOwner();

template <class Signature>
class RegistrationList;

/// A list of handlers the ad behaviours register in and call, by owner. An owner may register more
/// than once; a removal takes away its latest registration; a call runs every handler registered
/// when the call began, in order, and gives the last one's result. A handler holds what it needs
/// (an item index, a weak handle to a node), never a behaviour that may be gone when it runs.
template <class R, class... A>
class RegistrationList<R(A...)> {
public:
    using Handler = std::function<R(A...)>;

    void add(RegistrationOwner owner, Handler handler) { entries_.push_back({owner, std::move(handler)}); }
    void remove(RegistrationOwner owner) {
        const auto latest = std::find_if(entries_.rbegin(), entries_.rend(),
                                         [owner](const Entry& e) { return e.owner == owner; });
        if (latest != entries_.rend()) entries_.erase(std::next(latest).base());
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t countOf(RegistrationOwner owner) const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; }));
    }
    void clear() { entries_.clear(); }

    /// Runs the handlers; with none registered it does nothing and gives R's empty value.
    R operator()(A... args) const {
        const std::vector<Entry> registered = entries_;  // handlers may add or remove while they run
        if constexpr (std::is_void_v<R>) {
            for (const Entry& e : registered) e.handler(args...);
        } else {
            R result{};
            for (const Entry& e : registered) result = e.handler(args...);
            return result;
        }
    }

private:
    struct Entry {
        RegistrationOwner owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace game
