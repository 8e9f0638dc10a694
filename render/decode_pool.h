// Worker threads that read PNG files and resample their pixels away from the renderer's thread.
// Jobs wanted for the frame being drawn run before jobs for later ones (images of the running
// screen that it does not draw yet), each queue in the order given; with more than one worker,
// one is always kept from work for later, so a frame's job never waits behind it. The workers
// make no SDL call; the renderer's thread turns what they finish into textures.
//
// A pool without threads (the web build's, where the page has one thread; or one made so)
// does its work on the caller's thread when asked: all of it in the waits, or a slice of it in
// workWhile(), a few rows of a picture at a time, the next slice going on where the last one
// stopped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/image_resample.h"

namespace rendering {

// Whether the frame's time for decoding lasts, asked between slices of the work.
using TimeLeft = std::function<bool()>;
// `timeLeft` asked until it answers no once; from then on no, without asking.
[[nodiscard]] TimeLeft untilSpent(TimeLeft timeLeft);

class DecodePool {
 public:
  // One size an image is drawn at, mirrored left-right and/or upside down.
  struct Scale {
    int w = 0, h = 0;
    bool flipH = false, flipV = false;
    friend bool operator==(const Scale&, const Scale&) = default;
  };
  struct Job {
    std::string name;
    std::string path;                           // read when `source` is null
    std::shared_ptr<const PixelImage> source;   // pixels already decoded
    std::vector<Scale> scales;
  };
  struct Result {
    std::string name;
    std::shared_ptr<const PixelImage> source;  // null when the file could not be read
    std::string error;                         // why not
    std::vector<std::pair<Scale, PixelImage>> scaled;
    bool decoded = false;                      // `source` was read by this job
  };

  // `threads` workers, started on the first job; with 0, or where the platform has no threads
  // (the web build), none: the work is done on the caller's thread, in the waits and in
  // workWhile().
  explicit DecodePool(unsigned threads);
  // Drops the queued jobs and waits for the running ones.
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  void submitNow(Job job);
  void submitLater(Job job);
  // Moves a queued job for later by `name` to the end of the queue for now, or counts a running
  // one as wanted now; false when no such job is queued or running.
  bool promote(const std::string& name);
  // Drops the queued jobs for later (those running finish).
  void dropLater();
  // Drops every queued job, those wanted now too (those running on workers finish).
  void dropQueued();
  // Waits until a job has finished or no job wanted now is queued or running; true while some
  // still are (what finished is taken as it comes, so results do not pile up).
  bool waitForSomeNow();
  // Waits until no job wanted now is queued or running.
  void waitForNow();
  // Waits until every job has finished.
  void waitForAll();
  // What finished since the last call, in no particular order.
  [[nodiscard]] std::vector<Result> takeFinished();

  [[nodiscard]] bool onCallersThread() const { return threadCount_ == 0; }
  // On the caller's thread: works on the jobs wanted now and, with `later`, then on those for
  // later, while `more()` answers true (asked after each few rows and each size scaled, so a
  // call does at least a little); what is left goes on at the next call or wait. Answers
  // whether jobs wanted now are still queued. Does nothing on a pool with workers.
  bool workWhile(const TimeLeft& more, bool later);
  // Jobs wanted now queued or running.
  [[nodiscard]] bool nowOutstanding();

  // Pixels of an image resized and mirrored as asked.
  [[nodiscard]] static PixelImage scaledPixels(const PixelImage& src, const Scale& s);

 private:
  struct Task;
  bool promoteLocked(const std::string& name);
  [[nodiscard]] static Result runJob(const Job& job);
  // A slice of `task` on the caller's thread (all of it with no `more`); true once its result
  // is whole.
  static bool advance(Task& task, const std::function<bool()>& more);
  // Without worker threads: works on the first job of `queue` here while `more()` answers
  // true, to its end with no `more`; false when the queue was empty.
  bool runInline(std::deque<std::unique_ptr<Task>>& queue,
                 const std::function<bool()>& more = nullptr);
  void work();
  void startWorkers();

  unsigned threadCount_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job arrived, or the pool is ending
  std::condition_variable done_;  // a job finished
  std::deque<std::unique_ptr<Task>> now_;
  std::deque<std::unique_ptr<Task>> later_;
  std::vector<Task*> running_;
  std::vector<Result> finished_;
  int nowOutstanding_ = 0;  // queued for now, or running and wanted now
  unsigned runningLater_ = 0;
  bool stopping_ = false;
};

}  // namespace rendering
