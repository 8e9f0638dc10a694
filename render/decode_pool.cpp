/*
 * Carries jobs from two queues to a list of finished results, by one of two routes. With workers,
 * work() pops a task, runs runJob() on it outside the lock and files the result; without them, the
 * waits and workWhile() call runInline(), which moves the front task on through advance() and pops
 * it once it is whole. One mutex guards the queues, the running list, the results and the
 * counters. nowOutstanding_ counts a wanted task from its submission or promotion until it
 * finishes or dropQueued() removes it, and the waits for wanted work depend on that count.
 */
#include "render/decode_pool.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/cpu_cores.h"
#include "render/png_reader.h"
#include "render/png_rows.h"

namespace rendering {

// Without threads (engine::kThreadsAvailable) the pool does its work on the renderer's thread.
constexpr bool kWorkerThreads = engine::kThreadsAvailable;

// A worker uses only `job` and `now`, since runJob() builds its own result; the other fields are
// where advance() stopped. Tasks are held by pointer, so their address stays the same when they
// change queue.
struct DecodePool::Task {
  Job job;
  bool now = false;
  // Worked on the caller's thread, a slice at a time: the picture read so far, and the result
  // as it grows.
  std::unique_ptr<PngRowReader> rows;
  std::unique_ptr<ImageResample> resize;  // the size under way, from result.source
  Result result;
  bool read = false;  // the result has its source, or its error
  std::size_t scaled = 0;  // of job.scales
};

namespace {

// A size that passes gets no entry in `scaled`, as the source already serves for it. A 64x64 image
// wanted at 64x64 but flipped does not pass and is made.
bool isOwnSize(const PixelImage& px, const DecodePool::Scale& s) {
  return s.w == px.width && s.h == px.height && !s.flipH && !s.flipV;
}

// The pixels mirrored as `s` asks.
void mirror(PixelImage& px, const DecodePool::Scale& s) {
  if (s.flipH) {
    for (int y = 0; y < s.h; ++y) {
      auto row = px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.w;
      std::reverse(row, row + s.w);
    }
  }
  // An odd height leaves the middle row in place: with h = 5, rows 0 and 4 then 1 and 3 are
  // swapped, and row 2 stays.
  if (s.flipV) {
    for (int y = 0; y < s.h / 2; ++y) {
      std::swap_ranges(px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * s.w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(s.h - 1 - y) * s.w);
    }
  }
}

void takeRead(DecodePool::Result& r, PngRead read) {
  // Set for a failed read too, so success is told by `source`, not by this flag.
  r.decoded = true;
  if (auto* px = std::get_if<PixelImage>(&read)) {
    r.source = std::make_shared<const PixelImage>(std::move(*px));
  } else {
    r.error = std::get<std::string>(read);
  }
}

}  // namespace

TimeLeft untilSpent(TimeLeft timeLeft) {
  // Shared by the copies the work makes of it.
  auto spent = std::make_shared<bool>(false);
  // If timeLeft would answer yes, no, yes, the caller gets yes, no, no.
  return [timeLeft = std::move(timeLeft), spent] {
    *spent = *spent || !timeLeft();
    return !*spent;
  };
}

// Forced to 0 where there are no threads, so the rest of the code tests only threadCount_ to
// choose its route.
DecodePool::DecodePool(unsigned threads) : threadCount_(kWorkerThreads ? threads : 0u) {}

DecodePool::~DecodePool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker about to sleep cannot miss it; the join below keeps the
    // members alive until the last worker has left work().
    stopping_ = true;
    now_.clear();
    later_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Called with mutex_ held: a new worker blocks on it until the submitted job is in its queue.
void DecodePool::startWorkers() {
  if (!workers_.empty() || threadCount_ == 0) return;
  workers_.reserve(threadCount_);
  for (unsigned i = 0; i < threadCount_; ++i) workers_.emplace_back([this] { work(); });
}

void DecodePool::submitNow(Job job) {
  {
    std::lock_guard lock(mutex_);
    startWorkers();
    now_.push_back(std::make_unique<Task>(Task{std::move(job), true}));
    ++nowOutstanding_;
  }
  wake_.notify_one();
}

void DecodePool::submitLater(Job job) {
  {
    std::lock_guard lock(mutex_);
    startWorkers();
    later_.push_back(std::make_unique<Task>(Task{std::move(job), false}));
  }
  wake_.notify_one();
}

bool DecodePool::promote(const std::string& name) {
  bool promoted = false;
  {
    std::lock_guard lock(mutex_);
    promoted = promoteLocked(name);
  }
  wake_.notify_all();  // a job for now is queued, or a place for work for later came free
  return promoted;
}

// Needs mutex_ held by the caller.
bool DecodePool::promoteLocked(const std::string& name) {
  for (auto it = later_.begin(); it != later_.end(); ++it) {
    if ((*it)->job.name != name) continue;
    (*it)->now = true;
    // Only the pointer moves, so a picture half read on the caller's thread keeps its progress.
    now_.push_back(std::move(*it));
    later_.erase(it);
    ++nowOutstanding_;
    return true;
  }
  for (Task* t : running_) {
    if (t->job.name != name) continue;
    // A running task changes counters once: work() reads `now` again when the job ends and lowers
    // the counter that matches it.
    if (!t->now) {
      t->now = true;
      ++nowOutstanding_;
      --runningLater_;
    }
    return true;
  }
  return false;
}

void DecodePool::dropLater() {
  std::lock_guard lock(mutex_);
  later_.clear();
}

void DecodePool::dropQueued() {
  std::lock_guard lock(mutex_);
  later_.clear();
  // Subtracted rather than zeroed, because running wanted jobs still count: 5 outstanding with 3
  // queued leaves 2.
  nowOutstanding_ -= static_cast<int>(now_.size());
  now_.clear();
}

bool DecodePool::nowOutstanding() {
  std::lock_guard lock(mutex_);
  return nowOutstanding_ != 0;
}

bool DecodePool::workWhile(const TimeLeft& more, bool later) {
  if (!onCallersThread()) return nowOutstanding();
  // The short circuit reaches later_ only when now_ is empty. `more` should stay at no once it has
  // said so, as untilSpent() ensures, or the loop would go on.
  while ((runInline(now_, more) || (later && runInline(later_, more))) && more()) {
  }
  return nowOutstanding();
}

bool DecodePool::waitForSomeNow() {
  if (threadCount_ == 0) {
    runInline(now_);
    std::lock_guard lock(mutex_);
    return nowOutstanding_ != 0;
  }
  std::unique_lock lock(mutex_);
  // Results not yet taken end the wait at once, so call takeFinished() between calls.
  done_.wait(lock, [this] { return nowOutstanding_ == 0 || !finished_.empty(); });
  return nowOutstanding_ != 0;
}

void DecodePool::waitForNow() {
  if (threadCount_ == 0) {
    while (runInline(now_)) {
    }
    return;
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return nowOutstanding_ == 0; });
}

void DecodePool::waitForAll() {
  if (threadCount_ == 0) {
    while (runInline(now_) || runInline(later_)) {
    }
    return;
  }
  std::unique_lock lock(mutex_);
  // running_ is needed here because a task being worked on is in neither queue.
  done_.wait(lock, [this] { return now_.empty() && later_.empty() && running_.empty(); });
}

std::vector<DecodePool::Result> DecodePool::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

PixelImage DecodePool::scaledPixels(const PixelImage& src, const Scale& s) {
  PixelImage px = resampleImage(src.pixels.data(), src.width, src.height, src.width, s.w, s.h);
  mirror(px, s);
  return px;
}

DecodePool::Result DecodePool::runJob(const Job& job) {
  Result r;
  r.name = job.name;
  r.source = job.source;
  if (!r.source) takeRead(r, readPngFile(job.path));
  if (!r.source) return r;
  for (const Scale& s : job.scales) {
    if (!isOwnSize(*r.source, s)) r.scaled.emplace_back(s, scaledPixels(*r.source, s));
  }
  return r;
}

// Returning false leaves the reader, the resize under way and the index of the next size in the
// task, and the next call picks them up.
bool DecodePool::advance(Task& t, const std::function<bool()>& more) {
  static const TimeLeft untilDone = [] { return true; };
  Result& r = t.result;
  if (!t.read) {
    r.name = t.job.name;
    r.source = t.job.source;
    // Read as its rows need the bytes: no slice reads a whole file.
    if (!r.source && !t.rows) t.rows = std::make_unique<PngRowReader>(PngRowReader::FromFile{t.job.path});
    if (t.rows) {
      if (!t.rows->readWhile(more ? more : untilDone)) return false;
      takeRead(r, t.rows->take());
      t.rows.reset();
    }
    // A failed read counts as well: the loop below is skipped and the task ends with its error.
    t.read = true;
    if (more && t.scaled < t.job.scales.size() && !more()) return false;
  }
  // The sizes, each resized a few rows a slice.
  while (r.source && t.scaled < t.job.scales.size()) {
    const Scale& s = t.job.scales[t.scaled];
    if (isOwnSize(*r.source, s)) {
      ++t.scaled;
      continue;
    }
    if (!t.resize) {
      // Works from the source's pixels over several slices; the task's result holds that source
      // meanwhile.
      t.resize = std::make_unique<ImageResample>(r.source->pixels.data(), r.source->width,
                                                 r.source->height, r.source->width, s.w, s.h);
    }
    if (!t.resize->resampleWhile(more ? more : untilDone)) return false;
    PixelImage px = t.resize->take();
    t.resize.reset();
    mirror(px, s);
    r.scaled.emplace_back(s, std::move(px));
    // Not asked after the last size, so a finished task is reported whole even when time has run
    // out. With two sizes, the question comes after the first only.
    if (++t.scaled < t.job.scales.size() && more && !more()) return false;
  }
  return true;
}

bool DecodePool::runInline(std::deque<std::unique_ptr<Task>>& queue,
                           const std::function<bool()>& more) {
  Task* task = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (queue.empty()) return false;
    // The task stays queued while advance() runs without the lock, so `more` must not drop or
    // promote jobs: the front is taken again afterwards.
    task = queue.front().get();
  }
  // Unfinished, it stays first in its queue and goes on from where it stopped.
  if (!advance(*task, more)) return true;
  std::lock_guard lock(mutex_);
  std::unique_ptr<Task> done = std::move(queue.front());
  queue.pop_front();
  finished_.push_back(std::move(done->result));
  if (done->now) --nowOutstanding_;
  return true;
}

void DecodePool::work() {
  // Four workers allow three jobs for later at once; a single worker still allows one, or later_
  // would never be served.
  const unsigned laterLimit = std::max(1u, threadCount_ - 1);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      return stopping_ || !now_.empty() || (!later_.empty() && runningLater_ < laterLimit);
    });
    if (stopping_) return;
    // With now_ empty, the wait has already made sure that later_ has a job and a free place.
    auto& queue = !now_.empty() ? now_ : later_;
    std::unique_ptr<Task> task = std::move(queue.front());
    queue.pop_front();
    if (!task->now) ++runningLater_;
    running_.push_back(task.get());
    lock.unlock();

    // Unlocked, so other workers and the renderer can go on; promote() may change the task's `now`
    // meanwhile, but not its job.
    Result r = runJob(task->job);

    lock.lock();
    // Removed before `task` is freed, as promoteLocked() follows these pointers.
    running_.erase(std::find(running_.begin(), running_.end(), task.get()));
    finished_.push_back(std::move(r));
    if (task->now) {
      --nowOutstanding_;
    } else {
      --runningLater_;
      wake_.notify_one();  // the next job for later may start
    }
    done_.notify_all();
  }
}

}  // namespace rendering
