#pragma once
// The export's frames, made on other cores while the encoder works and handed over in
// order: at most a window of frames is made ahead, so memory does not grow with the
// running time. Each frame is drawn, faded and converted to the encoder's pixel format
// (woven from two fields when interlaced); gray8 over a transparent background is the
// alpha plane alone.

#include "export/exportplan.h"
#include "export/exportsettings.h"
#include "export/framemaker.h"

#include <QSize>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;

namespace rollvane {

struct Script;

class FramePipeline {
public:
    // Two frames a worker, as far as 256 MiB of frames ahead allows (one a worker at
    // least): a 4K ProRes frame is 70 MiB.
    static int Window(QSize size, AVPixelFormat format, int workers);

    FramePipeline(const ExportPlan& plan, QSize size, ExportBackground background,
                  AVPixelFormat format, int workers);
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Starts the workers, once the pipeline they share is whole.
    void start(const Script& script, const ExportPlan& plan, QSize size,
               ExportBackground background, AVPixelFormat format, const GifPalette* palette,
               int workers);

    // Frame k, waited for; null if it could not be made. The caller frees it.
    AVFrame* take(int k);

private:
    void work(FrameMaker& maker, FrameConverter& converter, QSize size, AVPixelFormat format,
              FrameMaker* second = nullptr);
    // Frame k from the two fields' pictures: the first field's rows from `first`, the
    // second's from `second`, each converted as a picture of half the height (so that
    // 4:2:0 chroma belongs to one field) and woven row by row.
    bool MakeInterlaced(FrameMaker& first, FrameMaker& second, FrameConverter& fields, int k,
                        double level, AVFrame* out);

    const int total_;
    const ExportPlan plan_;
    const int window_;
    const bool transparent_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, AVFrame*> ready_;
    int next_ = 0;
    int taken_ = 0;
    bool stop_ = false;
    bool failed_ = false;
    LabelInk ink_;
    LabelInk secondInk_;
    std::vector<std::thread> threads_;
};

} // namespace rollvane
