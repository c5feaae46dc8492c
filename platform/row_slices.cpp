#include "platform/row_slices.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_requestedThreads{0};

int DefaultThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(n), 1, kMaxRasterThreads);
}

// One ForRowSlices call. Lives on the caller's stack; every field but the
// constant ones is guarded by the pool's mutex, and the caller returns only
// after the last slice has been counted off under that mutex, so no worker
// touches a job that is gone.
struct Job {
    row_slices_detail::SliceFn fn;
    void* context;
    int rows;
    int slices;
    int next = 0;       // first slice nobody has taken
    int remaining = 0;  // slices not yet finished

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
        job.remaining = job.slices;
        queue_.push_back(&job);
        for (int i = 1; i < job.slices; ++i)
            work_.notify_one();
        // The caller works too, so the call ends even when every worker is
        // busy elsewhere.
        while (job.next < job.slices) {
            const int i = Take(job);
            lock.unlock();
            job.RunSlice(i);
            lock.lock();
            --job.remaining;
        }
        done_.wait(lock, [&] { return job.remaining == 0; });
    }

private:
    Pool() = default;

    // Takes the next slice of `job`; the job leaves the queue with its last.
    int Take(Job& job)
    {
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

    void WorkerLoop()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            Job& job = *queue_.front();
            const int i = Take(job);
            lock.unlock();
            job.RunSlice(i);
            lock.lock();
            if (--job.remaining == 0)
                done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<Job*> queue_;
    std::vector<std::thread> workers_;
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
