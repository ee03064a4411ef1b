#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <pthread.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The local server's sessions: a response to a request without a live session cookie sets
// the cookie "IDHTTPSESSIONID" with path "/"; a session lapses after a time without
// requests; stopping the server forgets them all. Nothing reads a session.

inline constexpr std::string_view kSessionCookieName = "IDHTTPSESSIONID";

using SessionClock = std::function<std::chrono::steady_clock::time_point()>;

// The values of the session cookie in one Cookie header's value, in order.
std::vector<std::string_view> session_ids_in(std::string_view cookie_header);

// 128 bits from the system's random source, as 32 lower-case hexadecimal digits.
std::string new_session_id();

// The header line that sets the cookie. HttpOnly: no script needs it, since nothing reads it.
std::string session_cookie_line(std::string_view id);

// A mutex that spins a little before it sleeps: for a lock held a microsecond by many
// threads, sleeping and waking costs far more than the wait.
class SpinningMutex {
public:
    SpinningMutex();
    ~SpinningMutex();
    SpinningMutex(const SpinningMutex&) = delete;
    SpinningMutex& operator=(const SpinningMutex&) = delete;
    void lock() { pthread_mutex_lock(&m_); }
    void unlock() { pthread_mutex_unlock(&m_); }

private:
    pthread_mutex_t m_;
};

// Safe to use from every connection's thread. A large table is split by id into shards,
// each with its own lock and its own order of use: one lock taken by every request, over
// a table too large for the cache, cost more than the rest of a small request.
class SessionTable {
public:
    // An empty clock reads std::chrono::steady_clock. Past `capacity`, the session used
    // longest ago (in its shard) is forgotten first.
    SessionTable(std::chrono::milliseconds lapse, SessionClock clock, std::size_t capacity);

    // One request presenting these ids: the first live one is used and its lapse starts
    // over, and the result is empty; without one, a new session starts and its id is returned.
    std::string admit(const std::vector<std::string_view>& presented);

    std::size_t size() const;

private:
    // An id's 128 bits; an id that is not 32 lower-case hexadecimal digits is none of ours.
    struct Key {
        std::uint64_t hi = 0, lo = 0;
        bool operator==(const Key& o) const { return hi == o.hi && lo == o.lo; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::size_t(k.lo); }  // random bits
    };
    struct Session {
        Key key;
        std::chrono::steady_clock::time_point last_use;
    };
    struct Shard {
        mutable SpinningMutex m;
        std::list<Session> by_use;  // least recently used first
        std::unordered_map<Key, std::list<Session>::iterator, KeyHash> by_key;
    };
    static bool parse(std::string_view id, Key& key);
    Shard& shard_of(const Key& k) { return shards_[std::size_t(k.hi % shards_.size())]; }
    void forget_lapsed(Shard& s, std::chrono::steady_clock::time_point now);
    bool use(const Key& k);  // takes its shard's lock

    const std::chrono::milliseconds lapse_;
    const SessionClock clock_;
    std::size_t capacity_;  // of each shard
    std::vector<Shard> shards_;
};
