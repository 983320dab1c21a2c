#pragma once
// The numbered failures of the program. Every message is Windows-1251 text from the message
// catalogue (errors/Messages.h) that starts with "(N) "; a catch site that adds context throws
// a new exception whose message is its own numbered text, a line break and the inner message,
// so a shown message reads from the outermost operation down to the cause.

#include <string>

class EAppException {
public:
    explicit EAppException(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// One kind per subsystem, so that a catch site can select the failures it expects.
#define VARNIX_EXCEPTION_KIND(Name) \
    class Name : public EAppException { \
    public: \
        using EAppException::EAppException; \
    }

// The critical kind: a failure that ends the exam run. Where it is shown, the request
// dispatcher builds the critical-error page around its message (pages/ErrorPage.h).
VARNIX_EXCEPTION_KIND(EExamException);
VARNIX_EXCEPTION_KIND(EExamParamsException);      // exam parameters
VARNIX_EXCEPTION_KIND(EExamLogoException);        // title block
VARNIX_EXCEPTION_KIND(EReadExamException);        // exam file reading and the container reader
VARNIX_EXCEPTION_KIND(ETicketException);          // exam loading and the ticket kinds
VARNIX_EXCEPTION_KIND(ETicketElementException);   // picture, formula and table elements
VARNIX_EXCEPTION_KIND(ETranslateInputException);  // answer normalisation
VARNIX_EXCEPTION_KIND(EProtocolException1);       // result protocol
VARNIX_EXCEPTION_KIND(EStudentRegException);      // student registration
VARNIX_EXCEPTION_KIND(ESecurityException);        // single instance and help-file guard
VARNIX_EXCEPTION_KIND(EKeyControlException);      // desktop control
VARNIX_EXCEPTION_KIND(EMapiMailException);        // mail sending
VARNIX_EXCEPTION_KIND(ECryptException);           // avt and bst scrambling

#undef VARNIX_EXCEPTION_KIND
