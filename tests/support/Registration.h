#pragma once
// The registration form's fields as the registration page submits them, in the order the
// program reads them, with a sound value for each that a test may change.

#include <string>

struct sRegistrationForm {
    std::string examPath, optional = "Обязательно", surname = "Петров", name = "Иван", patron = "Сергеевич",
                birthDate = "05.03.1985", state = "Область", city = "Город", exam = "exam", specCode = "0000",
                login = "petrov", baseType = "1";

    // The fields that follow "BUTTON=1&".
    std::string fields() const {
        return "st_examname=" + examPath + "&st_examoptional=" + optional + "&st_surname=" + surname +
               "&st_name=" + name + "&st_patron=" + patron + "&st_birthdate=" + birthDate + "&st_state=" + state +
               "&st_city=" + city + "&st_exam=" + exam + "&speccode=" + specCode + "&st_login=" + login +
               "&baseType=" + baseType;
    }
    std::string request() const { return "BUTTON=1&" + fields(); }
};
