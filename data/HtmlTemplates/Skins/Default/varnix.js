// Scripts that every Varnix page shares: sending a form as the program reads it, and
// keyboard use of the elements that react to clicks.

// Sends `form` after setting the named fields to `values`. Text typed into the page carries
// its ampersands as "~amp;", since "&" separates the fields of the request.
function submitForm(form, values) {
  var typed = form.querySelectorAll("input[type=text i], textarea");
  for (var i = 0; i < typed.length; ++i) typed[i].value = typed[i].value.replace(/&/g, "~amp;");
  for (var name in values) form.elements[name].value = values[name];
  form.submit();
}

// Lets the keyboard reach `element` with Tab and press it with Enter or Space, as a button.
function makePressable(element, role) {
  element.tabIndex = 0;
  element.setAttribute("role", role);
  element.addEventListener("keydown", function (event) {
    if (event.key != "Enter" && event.key != " ") return;
    event.preventDefault();
    element.click();
  });
}

// Makes the element with id `id` blink slowly.
function blinkElement(id) {
  var element = document.getElementById(id);
  if (!element) return;
  setInterval(function () { element.classList.toggle("blink-off"); }, 700);
}
