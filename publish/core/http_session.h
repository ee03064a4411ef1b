#pragma once
#include <chrono>
#include <cstddef>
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

// Safe to use from every connection's thread.
class SessionTable {
public:
    // An empty clock reads std::chrono::steady_clock. Past `capacity`, the session used
    // longest ago is forgotten first.
    SessionTable(std::chrono::milliseconds lapse, SessionClock clock, std::size_t capacity);

    // One request presenting these ids: the first live one is used and its lapse starts
    // over, and the result is empty; without one, a new session starts and its id is returned.
    std::string admit(const std::vector<std::string_view>& presented);

    std::size_t size() const;

private:
    struct Session {
        std::string id;
        std::chrono::steady_clock::time_point last_use;
    };
    void forget_lapsed(std::chrono::steady_clock::time_point now);

    const std::chrono::milliseconds lapse_;
    const SessionClock clock_;
    const std::size_t capacity_;
    mutable SpinningMutex m_;
    std::list<Session> by_use_;  // least recently used first
    std::unordered_map<std::string, std::list<Session>::iterator> by_id_;
};
