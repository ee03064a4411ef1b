// Serves a folder with the local web server until SIGINT or SIGTERM, for the benchmark.
//   bench_server ROOT PORT     (prints the port it listens on, then "ready")
#include "platform/core/errors.h"
#include "publish/core/http_server.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_server ROOT PORT\n");
        return 2;
    }
    // Blocked here, inherited by the server's threads, taken by sigwait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    auto root = std::make_shared<DocumentRoot>();
    root->set(QFile::decodeName(argv[1]));
    HttpServer server(root);  // the editor's settings: the cap of 64 connections included
    try {
        server.start(std::atoi(argv[2]));
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d\nready\n", server.port());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    return server.stop() ? 0 : 1;
}
