#pragma once
// cProtocol1: the protocol writer of one exam run. It scores the test, decides the mark,
// saves a passed result under "Rez", hands the result to the launcher's block and builds the
// result page. The exam creates it when the test starts after the title page was shown and
// destroys it with the run; it only refers to the exam's tickets, student record, title
// block and parameters, which outlive it.

#include "results/StudentReg.h"
#include "run/RunState.h"
#include "source/ExamLogo.h"
#include "source/ExamParams.h"
#include "tickets/Ticket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cProtocol1 {
public:
    using tTickets = std::vector<std::unique_ptr<cTicket>>;

    // Stamps the start time from the run's clock and clears the run's finished flag.
    cProtocol1(sRunState& run, const cStudentReg& student, const cExamLogo& titleBlock, const cExamParams& params,
               const tTickets& tickets);
    // Closes the launcher's block, then finishes the protocol (saving it where a result
    // request would have) and discards the page, so a run that ends without a result request
    // keeps its protocol but never publishes it. Failures are dropped: nobody is left to
    // see them.
    ~cProtocol1();
    cProtocol1(const cProtocol1&) = delete;
    cProtocol1& operator=(const cProtocol1&) = delete;

    // The result page of the run, or empty when the run's protocol is finished already. The
    // first call sets the finished flag, which stays set whatever follows. Throws
    // EProtocolException1 (65) when a ticket fails while its record is built (nothing is
    // saved then) and (12) when the result page template cannot be read. A passed result
    // that cannot be saved still gives its page; the (14) failure is kept in saveFailure().
    std::string FinishProtocol();

    // The REZULT element's content: the 24 result elements, with the result number in both
    // MARK and PROC. Stamps the end time. Throws (65) as FinishProtocol.
    std::string BuildResultBody();

    // The pass threshold of the run's start mode.
    std::int32_t PassThreshold() const;

    // The result number of the last BuildResultBody: a percentage, or with weighted tickets
    // the sum of their points.
    std::int32_t proc() const { return proc_; }
    const std::string& timeStart() const { return timeStart_; }
    const std::string& timeEnd() const { return timeEnd_; }
    // The protocol file written; empty when nothing was saved.
    const std::string& savedPath() const { return savedPath_; }
    // The finished document; empty until FinishProtocol has built it.
    const std::string& document() const { return document_; }
    // "(14) ..." with the container layer's message when a passed result could not be
    // saved; empty otherwise.
    const std::string& saveFailure() const { return saveFailure_; }

private:
    // Each ticket's score in test order, checked once; (65) for a ticket that fails.
    std::vector<double> Scores() const;
    std::string ResultBody(const std::vector<double>& scores);
    void Save();

    sRunState& run_;
    const tTickets& tickets_;
    const cStudentReg& student_;
    const cExamLogo& titleBlock_;
    const cExamParams& params_;
    std::string timeStart_;
    std::string timeEnd_;
    std::string savedPath_;
    std::int32_t proc_ = 0;
    std::string document_;
    std::string saveFailure_;
};
