#include "platform/row_slices.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_requestedThreads{0};

// Four threads move about as much memory as the memory system takes; more
// mostly add start-up cost and take cores from the rest of the desktop.
int DefaultThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(n), 1, kDefaultRasterThreads);
}

// One ForRowSlices call. Lives on the caller's stack. `next` is guarded by
// the pool's mutex; `remaining` is counted down by whoever finishes a slice,
// and that decrement is the last thing a worker does with the job, so the
// caller may return as soon as it reads 0.
struct Job {
    row_slices_detail::SliceFn fn;
    void* context;
    int rows;
    int slices;
    int next = 0;                      // first slice nobody has taken
    std::atomic<int> remaining{0};     // slices not yet finished

    void RunSlice(int i) const
    {
        const long long first = static_cast<long long>(rows) * i / slices;
        const long long last = static_cast<long long>(rows) * (i + 1) / slices;
        fn(context, static_cast<int>(first), static_cast<int>(last));
    }
};

class Pool {
public:
    static Pool& Instance()
    {
        static Pool pool;
        return pool;
    }

    ~Pool()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }

    void Run(Job& job, int threads)
    {
        std::unique_lock lock(mutex_);
        EnsureWorkers(threads - 1);
        job.remaining.store(job.slices, std::memory_order_relaxed);
        queue_.push_back(&job);
        unclaimed_.fetch_add(job.slices, std::memory_order_release);
        const int wake = std::min(job.slices - 1, sleeping_);
        for (int i = 0; i < wake; ++i)
            work_.notify_one();
        // The caller works too, so the call ends even when every worker is
        // busy elsewhere.
        while (job.next < job.slices) {
            const int i = Take(job);
            lock.unlock();
            job.RunSlice(i);
            lock.lock();
            job.remaining.fetch_sub(1, std::memory_order_acq_rel);
        }
        lock.unlock();
        // The other slices are under way on workers: wait a little without
        // sleeping, as they take about as long as the caller's own did.
        for (int spin = 0; spin < kSpinRounds && job.remaining.load(std::memory_order_acquire) != 0; ++spin)
            Pause();
        if (job.remaining.load(std::memory_order_acquire) != 0) {
            lock.lock();
            done_.wait(lock, [&] { return job.remaining.load(std::memory_order_acquire) == 0; });
        }
    }

private:
    // Room for the jobs of many concurrent callers, so that queueing a job
    // does not allocate.
    Pool() { queue_.reserve(64); }

    // Takes the next slice of `job`; the job leaves the queue with its last.
    int Take(Job& job)
    {
        unclaimed_.fetch_sub(1, std::memory_order_relaxed);
        const int i = job.next++;
        if (job.next == job.slices)
            queue_.erase(std::find(queue_.begin(), queue_.end(), &job));
        return i;
    }

    void EnsureWorkers(int count)
    {
        while (static_cast<int>(workers_.size()) < count) {
            try {
                workers_.emplace_back([this] { WorkerLoop(); });
            } catch (const std::system_error&) {
                return;  // fewer workers: the callers do more themselves
            }
        }
    }

    // Between the operations of one frame a worker keeps looking for work
    // for a while before it sleeps, so back-to-back operations do not pay
    // for waking it each time.
    void WorkerLoop()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (queue_.empty() && !stop_) {
                lock.unlock();
                for (int spin = 0; spin < kSpinRounds && unclaimed_.load(std::memory_order_acquire) == 0; ++spin)
                    Pause();
                lock.lock();
                ++sleeping_;
                work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
                --sleeping_;
            }
            if (queue_.empty())
                return;
            Job& job = *queue_.front();
            const int i = Take(job);
            lock.unlock();
            job.RunSlice(i);
            if (job.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                lock.lock();
                done_.notify_all();
            } else {
                lock.lock();
            }
        }
    }

    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    // About half a millisecond of pause instructions: longer than a frame's
    // region building between two transfers takes, since a worker that has
    // gone to sleep meanwhile costs more to wake than its slice saves.
    static constexpr int kSpinRounds = 20000;

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::vector<Job*> queue_;
    std::vector<std::thread> workers_;
    std::atomic<int> unclaimed_{0};  // slices queued and not yet taken
    int sleeping_ = 0;               // workers waiting on work_
    bool stop_ = false;
};

}  // namespace

int RasterThreads()
{
    const int n = g_requestedThreads.load(std::memory_order_relaxed);
    return n > 0 ? n : DefaultThreads();
}

void SetRasterThreads(int threads)
{
    g_requestedThreads.store(threads <= 0 ? 0 : std::min(threads, kMaxRasterThreads), std::memory_order_relaxed);
}

namespace row_slices_detail {

int SliceCount(int rows, std::size_t bytesTouched)
{
    const int threads = RasterThreads();
    if (threads <= 1 || bytesTouched < 2 * kMinSliceBytes)
        return 1;
    const std::size_t worth = bytesTouched / kMinSliceBytes;
    return static_cast<int>(std::min<std::size_t>({worth, static_cast<std::size_t>(threads),
                                                   static_cast<std::size_t>(rows)}));
}

void Run(int rows, int slices, SliceFn fn, void* context)
{
    Job job{fn, context, rows, slices};
    Pool::Instance().Run(job, std::min(slices, RasterThreads()));
}

}  // namespace row_slices_detail
