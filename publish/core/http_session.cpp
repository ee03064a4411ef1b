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

namespace {

// 128 bits from the system's random source. It is asked for many ids at a time: one call
// per request costs more than the request.
void draw_id(quint32 (&words)[4]) {
    thread_local quint32 pool[256];
    thread_local std::size_t used = sizeof pool / sizeof pool[0];
    if (used + 4 > sizeof pool / sizeof pool[0]) {
        QRandomGenerator::system()->fillRange(pool);
        used = 0;
    }
    std::copy(pool + used, pool + used + 4, words);
    std::fill(pool + used, pool + used + 4, 0u);  // an id once given is not kept
    used += 4;
}

std::string id_text(const quint32 (&words)[4]) {
    static const char digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (quint32 w : words)
        for (int shift = 28; shift >= 0; shift -= 4) id += digits[(w >> shift) & 15];
    return id;
}

}  // namespace

std::string new_session_id() {
    quint32 words[4];
    draw_id(words);
    return id_text(words);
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

namespace {

// Below this capacity the table keeps one order of use for all its sessions.
constexpr std::size_t kShardedFrom = 4096;
constexpr std::size_t kShards = 16;

}  // namespace

SessionTable::SessionTable(std::chrono::milliseconds lapse, SessionClock clock, std::size_t capacity)
    : lapse_(lapse),
      clock_(clock ? std::move(clock) : SessionClock([] { return std::chrono::steady_clock::now(); })),
      capacity_(std::max<std::size_t>(capacity, 1)),
      shards_(capacity_ >= kShardedFrom ? kShards : 1) {
    capacity_ = (capacity_ + shards_.size() - 1) / shards_.size();
}

bool SessionTable::parse(std::string_view id, Key& key) {
    if (id.size() != 32) return false;
    std::uint64_t half[2] = {0, 0};
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = id[i];
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return false;
        half[i / 16] = half[i / 16] << 4 | std::uint64_t(v);
    }
    key = {half[0], half[1]};
    return true;
}

void SessionTable::forget_lapsed(Shard& s, std::chrono::steady_clock::time_point now) {
    while (!s.by_use.empty() && now - s.by_use.front().last_use >= lapse_) {
        s.by_key.erase(s.by_use.front().key);
        s.by_use.pop_front();
    }
}

bool SessionTable::use(const Key& k) {
    Shard& s = shard_of(k);
    std::lock_guard<SpinningMutex> lock(s.m);
    const auto now = clock_();  // under the lock, so that the shard stays in order of use
    // Lapsed sessions are dropped as requests come: none is ever found after its lapse.
    forget_lapsed(s, now);
    const auto it = s.by_key.find(k);
    if (it == s.by_key.end()) return false;
    it->second->last_use = now;
    s.by_use.splice(s.by_use.end(), s.by_use, it->second);
    return true;
}

std::string SessionTable::admit(const std::vector<std::string_view>& presented) {
    for (std::string_view seen : presented) {
        Key k;
        if (parse(seen, k) && use(k)) return {};
    }
    for (;;) {
        quint32 w[4];
        draw_id(w);
        const Key k{std::uint64_t(w[0]) << 32 | w[1], std::uint64_t(w[2]) << 32 | w[3]};
        Shard& s = shard_of(k);
        std::lock_guard<SpinningMutex> lock(s.m);
        const auto now = clock_();
        forget_lapsed(s, now);
        if (s.by_key.count(k)) continue;
        if (s.by_use.size() >= capacity_) {
            // A full shard gives its least recently used session's place to the new one: its
            // nodes are reused, so that a busy server allocates nothing under the lock.
            auto node = s.by_key.extract(s.by_use.front().key);
            s.by_use.splice(s.by_use.end(), s.by_use, s.by_use.begin());
            s.by_use.back() = {k, now};
            node.key() = k;
            node.mapped() = std::prev(s.by_use.end());
            s.by_key.insert(std::move(node));
        } else {
            s.by_use.push_back({k, now});
            s.by_key.emplace(k, std::prev(s.by_use.end()));
        }
        return id_text(w);
    }
}

std::size_t SessionTable::size() const {
    std::size_t n = 0;
    for (const Shard& s : shards_) {
        std::lock_guard<SpinningMutex> lock(s.m);
        n += s.by_use.size();
    }
    return n;
}
