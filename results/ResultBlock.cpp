/*
 * Ties a run to the launcher's shared memory: the view opened here lives in the run state, and
 * resetting it turns later publishing into a no-op.
 */
#include "results/ResultBlock.h"

#include "errors/Messages.h"
#include "results/ProtocolDocument.h"

void OpenResultBlock(sRunState& run, const std::string& name) {
    run.resultBlock = cSharedMemoryView::Open("/" + name, kResultBlockSize);
    if (!run.resultBlock) Raise(eMessage::LauncherExchange);
}

void PublishResult(sRunState& run, const std::string& document) {
    if (run.resultBlock) run.resultBlock->Write(WithoutElement(document, "EXAM"));
}

void CloseResultBlock(sRunState& run) { run.resultBlock.reset(); }
