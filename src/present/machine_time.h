#pragma once
// The machine clock: a monotonic count of nanoseconds that every operation
// advances by its cost. The host is called back at regular points of machine
// time so it can pace, present and feed input.
#include <cstdint>

namespace kestravon::present {

using Nanoseconds = std::int64_t;

constexpr Nanoseconds ns_per_ms = 1'000'000;
constexpr Nanoseconds ns_per_second = 1'000'000'000;

// Implemented by the host. sync() runs on the program thread whenever machine
// time has passed the next sync point; it may sleep, pump events, push input
// or throw ProgramEnd.
class SyncHook {
public:
    virtual ~SyncHook() = default;
    virtual void sync(Nanoseconds now) = 0;
};

class MachineTime {
public:
    // Machine time passes between host callbacks at most this long.
    static constexpr Nanoseconds sync_interval = ns_per_ms;
    static constexpr Nanoseconds default_frame_period = ns_per_second / 30;

    Nanoseconds now() const { return now_; }

    // Scales the cost of every operation (2 = twice as fast); waits for tones,
    // keys and the clock are not scaled.
    void set_speed(double speed);
    double speed() const { return speed_; }

    void set_sync_hook(SyncHook* hook) { hook_ = hook; }

    // Charges the cost of an operation (scaled by the speed factor).
    void charge(Nanoseconds cost);
    // The cost as charge() counts it at the present speed.
    Nanoseconds scaled(Nanoseconds cost) const;
    // Charges cost `times` times over, calling the host at the same moments as
    // that many charge() calls would, but in one step per sync point (a busy
    // loop whose outcome is known in advance).
    void charge_repeatedly(Nanoseconds cost, std::int64_t times);
    // How many charges of cost from now pass before the next host call.
    std::int64_t charges_before_sync(Nanoseconds cost) const;
    // A pass of a busy loop that began at `started`, found nothing new and
    // met no host call: the passes after it are alike until the host is next
    // called, so those that end before that call are passed in one step.
    void pass_alike(Nanoseconds started);

    // Moves machine time forward to t (no effect if t lies in the past),
    // calling the host at every sync point on the way.
    void advance_to(Nanoseconds t);

    // One idle step of a busy wait: advances to the next sync point so the
    // host can deliver what the program is waiting for.
    void idle();

    // Where machine time is heading: the end of the wait in progress (a frame
    // deadline, the tone queue's wait, an idle step), else now. A real-time
    // host sleeps straight to it.
    Nanoseconds heading() const {
        const Nanoseconds to = target_ > wait_end_ ? target_ : wait_end_;
        return to > now_ ? to : now_;
    }

    // Marks a wait that advances in steps (the tone queue's, period by
    // period) but whose end is known from its start: heading() tells the end.
    class WaitingUntil {
    public:
        WaitingUntil(MachineTime& time, Nanoseconds end) : time_(time), before_(time.wait_end_) {
            time.wait_end_ = end;
        }
        ~WaitingUntil() { time_.wait_end_ = before_; }
        WaitingUntil(const WaitingUntil&) = delete;
        WaitingUntil& operator=(const WaitingUntil&) = delete;

    private:
        MachineTime& time_;
        Nanoseconds before_;
    };

    // Marks a stretch in which the program only waits for the host's input
    // (a key read), so a real-time host may sleep until input comes.
    class WaitingForHost {
    public:
        explicit WaitingForHost(MachineTime& time) : time_(time), before_(time.waiting_for_host_) {
            time.waiting_for_host_ = true;
        }
        ~WaitingForHost() { time_.waiting_for_host_ = before_; }
        WaitingForHost(const WaitingForHost&) = delete;
        WaitingForHost& operator=(const WaitingForHost&) = delete;

    private:
        MachineTime& time_;
        bool before_;
    };
    bool waiting_for_host() const { return waiting_for_host_; }

    // Flight frames: waits until the deadline of the next frame. Deadlines are
    // absolute, so quiet frames do not drift; after a slow frame the next
    // deadline is counted from now (no catch-up burst).
    void wait_frame_deadline();
    Nanoseconds frame_period() const { return frame_period_; }

private:
    void run_syncs();

    Nanoseconds now_ = 0;
    Nanoseconds next_sync_ = sync_interval;
    Nanoseconds next_frame_ = -1;
    Nanoseconds frame_period_ = default_frame_period;
    Nanoseconds target_ = 0;    // the end of the last advance_to
    Nanoseconds wait_end_ = 0;  // the end of a WaitingUntil in progress
    bool waiting_for_host_ = false;
    double speed_ = 1.0;
    SyncHook* hook_ = nullptr;
};

}  // namespace kestravon::present
