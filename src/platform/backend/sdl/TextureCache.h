#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <iterator>
#include <utility>

#include "platform/backend/sdl/SdlHandles.h"

namespace platform::sdl {

/// Textures by key, least recently used dropped first once the cache holds more than its byte or
/// entry budget. A window resized again and again makes new sizes of every sprite; the budget keeps
/// that from exhausting memory.
template <class Key>
class TextureCache {
public:
    TextureCache(std::size_t maxBytes, std::size_t maxEntries)
        : maxBytes_(maxBytes), maxEntries_(maxEntries) {}

    /// The time that finding or storing an entry now marks it with (seconds, any clock).
    void setNow(double now) { now_ = now; }

    /// The texture under `key`, now the most recently used, or null.
    SDL_Texture* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        use(it->second);
        return it->second->texture.get();
    }

    /// The first texture in key order from `low` to `high` whose key `accept` takes, now the most
    /// recently used, or null.
    template <class Accept>
    SDL_Texture* findBetween(const Key& low, const Key& high, Accept accept) {
        for (auto it = index_.lower_bound(low); it != index_.end() && !(high < it->first); ++it) {
            if (!accept(it->first)) continue;
            use(it->second);
            return it->second->texture.get();
        }
        return nullptr;
    }

    /// Stores a texture of `bytes` bytes; the newest entry stays even when it alone is over budget.
    SDL_Texture* insert(const Key& key, TexturePtr texture, std::size_t bytes) {
        if (auto it = index_.find(key); it != index_.end()) erase(it->second);
        entries_.push_front(Entry{key, std::move(texture), bytes, now_});
        index_[key] = entries_.begin();
        bytes_ += bytes;
        while (entries_.size() > 1 && (bytes_ > maxBytes_ || entries_.size() > maxEntries_))
            erase(std::prev(entries_.end()));
        return entries_.front().texture.get();
    }

    /// Drops the entries last used before `before` of which another of the same family
    /// (`family(key)`: the same picture at another size) has been used since: the sizes a picture
    /// passed through while it grew or shrank. Returns how many went.
    template <class Family>
    std::size_t dropOutgrown(double before, Family family) {
        using F = decltype(family(std::declval<const Key&>()));
        std::map<F, double> newest;
        for (const Entry& e : entries_) newest.try_emplace(family(e.key), e.lastUse);  // most recent first
        std::size_t dropped = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            const auto next = std::next(it);
            if (it->lastUse < before && newest[family(it->key)] > it->lastUse) {
                erase(it);
                ++dropped;
            }
            it = next;
        }
        return dropped;
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Key key;
        TexturePtr texture;
        std::size_t bytes;
        double lastUse;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void use(Iterator it) {
        it->lastUse = now_;
        entries_.splice(entries_.begin(), entries_, it);
    }

    void erase(Iterator it) {
        bytes_ -= it->bytes;
        index_.erase(it->key);
        entries_.erase(it);
    }

    std::size_t maxBytes_, maxEntries_;
    std::size_t bytes_ = 0;
    double now_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::map<Key, Iterator> index_;
};

}  // namespace platform::sdl
