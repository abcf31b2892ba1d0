// Loaded with LD_PRELOAD into the game run with SDL's disk audio driver: the
// driver sleeps a whole number of milliseconds after each request, so on its
// own it cannot run at 48 kHz with 256-sample requests, nor 1 % off it. This
// replaces the sleeps of SDL's audio thread with sleeps to a fixed schedule:
//   KESTRAVON_PACE_RATE     samples per second of the device (48000, 48480...)
//   KESTRAVON_PACE_SAMPLES  samples per request (256)
//   KESTRAVON_PACE_LOG      file: the monotonic clock in microseconds at the
//                           end of each sleep, that is, of every request but
//                           the first
// A request late by more than 50 ms (the game held the device) restarts the
// schedule from then.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static __thread int audio_thread = -1;  // unknown yet
static __thread long long deadline = 0;
static int log_fd = -2;

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int is_audio_thread(void) {
    if (audio_thread < 0) {
        char name[32] = "";
        pthread_getname_np(pthread_self(), name, sizeof name);
        audio_thread = strncmp(name, "SDLAudioP", 9) == 0;
    }
    return audio_thread;
}

static long long period_ns(void) {
    const char* rate = getenv("KESTRAVON_PACE_RATE");
    const char* samples = getenv("KESTRAVON_PACE_SAMPLES");
    const double r = rate ? atof(rate) : 48000.0;
    const double n = samples ? atof(samples) : 256.0;
    return (long long)(n * 1e9 / r + 0.5);
}

static void note(long long t) {
    if (log_fd == -2) {
        const char* path = getenv("KESTRAVON_PACE_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (log_fd < 0) return;
    char line[32];
    const int n = snprintf(line, sizeof line, "%lld\n", t / 1000);
    if (write(log_fd, line, (size_t)n) < 0) log_fd = -1;
}

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    static int (*real)(const struct timespec*, struct timespec*) = NULL;
    if (real == NULL) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    if (!is_audio_thread()) return real(request, remaining);
    // The schedule, kept on fractions of a nanosecond per request.
    static __thread double exact = 0.0;
    const long long now = now_ns();
    const double period = (double)period_ns();
    if (deadline == 0 || now - deadline > 50000000LL) {
        exact = (double)now;
    }
    exact += period;
    deadline = (long long)exact;
    struct timespec until = {(time_t)(deadline / 1000000000LL), (long)(deadline % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) != 0) {
    }
    note(now_ns());
    if (remaining) remaining->tv_sec = remaining->tv_nsec = 0;
    return 0;
}
