// built by no layer
