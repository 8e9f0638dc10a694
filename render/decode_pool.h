// Worker threads that read PNG files and resample their pixels away from the renderer's thread.
// Jobs wanted for the frame being drawn run before jobs for later ones (images of the running
// screen that it does not draw yet), each queue in the order given; with more than one worker,
// one is always kept from work for later, so a frame's job never waits behind it. The workers
// make no SDL call; the renderer's thread turns what they finish into textures.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/image_resample.h"

namespace rendering {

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

  // `threads` workers, started on the first job.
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
  // Waits until a job has finished or no job wanted now is queued or running; true while some
  // still are (what finished is taken as it comes, so results do not pile up).
  bool waitForSomeNow();
  // Waits until no job wanted now is queued or running.
  void waitForNow();
  // Waits until every job has finished.
  void waitForAll();
  // What finished since the last call, in no particular order.
  [[nodiscard]] std::vector<Result> takeFinished();

  // Pixels of an image resized and mirrored as asked.
  [[nodiscard]] static PixelImage scaledPixels(const PixelImage& src, const Scale& s);

 private:
  struct Task {
    Job job;
    bool now = false;
  };
  bool promoteLocked(const std::string& name);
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
