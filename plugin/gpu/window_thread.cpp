#include "plugin/gpu/window_thread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/win32.h"
#include "plugin/gpu/gl_context_fault.h"

namespace Kestrix::Bevel {
namespace {

// One job at a time: its caller holds the lock below until the job is done.
class WindowThread {
 public:
  // Throws std::system_error when the thread or its wake-up cannot be had.
  WindowThread() {
#if defined(_WIN32)
    wakeEvent_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (wakeEvent_ == nullptr) throw std::system_error(std::make_error_code(std::errc::io_error));
    try {
      thread_ = std::thread([this] { loop(); });
    } catch (...) {
      CloseHandle(wakeEvent_);
      throw;
    }
#else
    thread_ = std::thread([this] { loop(); });
#endif
  }

  ~WindowThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake();
    thread_.join();
#if defined(_WIN32)
    CloseHandle(wakeEvent_);
#endif
  }

  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  void run(const std::function<void()>& job) {
    std::exception_ptr failure;
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      failure_ = nullptr;
    }
    wake();
    {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [this] { return job_ == nullptr; });
      failure = failure_;
    }
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void loop() {
    for (;;) {
      const std::function<void()>* job = waitForJob();
      if (job == nullptr) return;
      std::exception_ptr failure;
      try {
        (*job)();
      } catch (...) {
        failure = std::current_exception();
      }
      {
        std::lock_guard lock(mutex_);
        failure_ = failure;
        job_ = nullptr;
      }
      done_.notify_all();
    }
  }

  // The next job, or null once the thread is to end.
  const std::function<void()>* waitForJob() {
#if defined(_WIN32)
    // Windows sends messages to a window's thread, broadcasts among them, and their senders wait
    // until the thread has handled them: it handles its messages while it waits for a job.
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (job_ != nullptr) return job_;
        if (stopping_) return nullptr;
      }
      MsgWaitForMultipleObjects(1, &wakeEvent_, FALSE, INFINITE, QS_ALLINPUT);
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
#else
    std::unique_lock lock(mutex_);
    wakeUp_.wait(lock, [this] { return job_ != nullptr || stopping_; });
    return job_;
#endif
  }

  void wake() {
#if defined(_WIN32)
    SetEvent(wakeEvent_);
#else
    wakeUp_.notify_one();
#endif
  }

  std::mutex mutex_;
  std::condition_variable done_;
#if defined(_WIN32)
  HANDLE wakeEvent_ = nullptr;
#else
  std::condition_variable wakeUp_;
#endif
  const std::function<void()>* job_ = nullptr;  // the job to run; null once it has run
  std::exception_ptr failure_;                  // what the last job threw
  bool stopping_ = false;
  std::thread thread_;
};

std::mutex windowThreadLock;
// Lives from the first window to Global Setdown, as the contexts on its windows do. A module
// unloaded without Global Setdown leaves it waiting, as it leaves those contexts: a thread cannot
// be joined while the module is being unloaded.
WindowThread* windowThread = nullptr;

}  // namespace

void runOnWindowThread(const std::function<void()>& job) {
  std::lock_guard lock(windowThreadLock);
  if (windowThread == nullptr) {
    try {
      windowThread = new WindowThread();
    } catch (const std::system_error&) {
      throw GLContextFault{1, "no thread for the hidden windows could be started"};
    }
  }
  windowThread->run(job);
}

void stopWindowThread() {
  std::lock_guard lock(windowThreadLock);
  delete windowThread;
  windowThread = nullptr;
}

}  // namespace Kestrix::Bevel
