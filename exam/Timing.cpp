/*
 * Starts the test's clock and charges the time of each answer to both the whole test and the
 * ticket on screen.
 */
#include "errors/Messages.h"
#include "exam/Exam.h"

void cExam::StartTest(const tProgress& progress) {
    BuildTest(progress);
    timeLeftMs_ = std::int64_t{params_->timeLimit()} * 1000;
    if (titleShown_) protocol_ = std::make_unique<cProtocol1>(run_, student_, *logo_, *params_, tickets_);
    // Read last, so that building the test costs the student no time.
    startClock_ = run_.clock->nowMs();
}

void cExam::RecordAnswer(const std::string& request, bool check) {
    const std::uint32_t now = run_.clock->nowMs();
    // The page's own time fields are ignored; the answer is all that follows them.
    cParser parser(request);
    std::string ignored, answer;
    parser.ReadBlock("TIME=", "&", ignored, true);
    parser.ReadBlock("&TimeDigits=", "&", ignored, true);
    parser.ReadBlock("", "", answer, true);

    // Unsigned subtraction stays right across a wrap of the clock: now 5 and start 4294967290 give
    // 11.
    const std::uint32_t elapsed = now - startClock_;
    timeLeftMs_ -= elapsed;
    // The index is -1 until a ticket page has been asked for.
    if (currentTicket_ < 0 || static_cast<std::size_t>(currentTicket_) >= tickets_.size())
        Raise(eMessage::ProgramFault);
    cTicket& ticket = *tickets_[static_cast<std::size_t>(currentTicket_)];
    ticket.ReadAnswer(answer, check);
    ticket.AddTime(elapsed);
    startClock_ = now;
}
