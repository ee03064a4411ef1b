#include "publish/core/http_session.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<std::string_view> session_ids_in(std::string_view header) {
    std::vector<std::string_view> ids;
    while (!header.empty()) {
        const std::size_t end = std::min(header.find(';'), header.size());
        const std::string_view pair = header.substr(0, end);
        header.remove_prefix(std::min(end + 1, header.size()));
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos || trimmed(pair.substr(0, eq)) != kSessionCookieName) continue;
        std::string_view value = trimmed(pair.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        ids.push_back(value);
    }
    return ids;
}

std::string new_session_id() {
    // The system's source is asked for many ids at a time: one call per request costs more
    // than the request.
    thread_local quint32 pool[256];
    thread_local std::size_t used = sizeof pool / sizeof pool[0];
    if (used + 4 > sizeof pool / sizeof pool[0]) {
        QRandomGenerator::system()->fillRange(pool);
        used = 0;
    }
    quint32 words[4];
    std::copy(pool + used, pool + used + 4, words);
    std::fill(pool + used, pool + used + 4, 0u);  // an id once given is not kept
    used += 4;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (quint32 w : words)
        for (int shift = 28; shift >= 0; shift -= 4) id += digits[(w >> shift) & 15];
    return id;
}

std::string session_cookie_line(std::string_view id) {
    return "Set-Cookie: " + std::string(kSessionCookieName) + "=" + std::string(id) + "; Path=/; HttpOnly\r\n";
}

SpinningMutex::SpinningMutex() {
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_settype(&a, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&m_, &a);
    pthread_mutexattr_destroy(&a);
}

SpinningMutex::~SpinningMutex() { pthread_mutex_destroy(&m_); }

SessionTable::SessionTable(std::chrono::milliseconds lapse, SessionClock clock, std::size_t capacity)
    : lapse_(lapse),
      clock_(clock ? std::move(clock) : SessionClock([] { return std::chrono::steady_clock::now(); })),
      capacity_(std::max<std::size_t>(capacity, 1)) {}

void SessionTable::forget_lapsed(std::chrono::steady_clock::time_point now) {
    while (!by_use_.empty() && now - by_use_.front().last_use >= lapse_) {
        by_id_.erase(by_use_.front().id);
        by_use_.pop_front();
    }
}

std::string SessionTable::admit(const std::vector<std::string_view>& presented) {
    // The new id is drawn before the lock: most requests of a fresh client need one.
    std::string id = new_session_id();
    std::lock_guard<SpinningMutex> lock(m_);
    // Read under the lock, so that the list stays in order of use.
    const auto now = clock_();
    // Lapsed sessions are dropped as requests come: none is ever found after its lapse.
    forget_lapsed(now);
    for (std::string_view seen : presented) {
        const auto it = by_id_.find(std::string(seen));
        if (it == by_id_.end()) continue;
        it->second->last_use = now;
        by_use_.splice(by_use_.end(), by_use_, it->second);
        return {};
    }
    while (by_id_.count(id)) id = new_session_id();
    if (by_use_.size() >= capacity_) {
        // A full table gives the least recently used session's place to the new one: its
        // nodes are reused, so that a busy server allocates nothing under the lock.
        auto node = by_id_.extract(by_use_.front().id);
        by_use_.splice(by_use_.end(), by_use_, by_use_.begin());
        by_use_.back() = {id, now};
        node.key() = id;
        node.mapped() = std::prev(by_use_.end());
        by_id_.insert(std::move(node));
        return id;
    }
    by_use_.push_back({id, now});
    by_id_.emplace(id, std::prev(by_use_.end()));
    return id;
}

std::size_t SessionTable::size() const {
    std::lock_guard<SpinningMutex> lock(m_);
    return by_use_.size();
}
